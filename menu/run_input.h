#pragma once
// What was typed for a run (the run choice and the parameters as typed), kept in the
// session while the launcher starts the run: when the start fails, the next menu puts it
// back beside the launcher's report, so that it can be corrected rather than typed again.

namespace forms {
class Form;
}  // namespace forms

namespace menu {

// Leaves Form1's selected Option2 member and the text of Text1, untrimmed, in the session.
void keep_run_input(const forms::Form& form1);
// Puts back what the last menu kept, if the launcher kept it (its start failed).
void restore_run_input(forms::Form& form1);

}  // namespace menu
