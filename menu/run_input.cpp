/*
 * Packs the selected Option2 member and Text1's text into one session string, and unpacks that
 * string into a later form.
 */
#include "menu/run_input.h"

#include <string>

#include "common/command_file.h"
#include "platform/dos/session_notes.h"
#include "platform/forms/controls/option_button.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/windows/form.h"

namespace menu {
namespace {

constexpr int run_choices = static_cast<int>(common::run_choice_paths.size());

}  // namespace

// The member's digit, then the text as typed.
void keep_run_input(const forms::Form& form1) {
  for (int member = 0; member < run_choices; ++member) {
    if (!form1.get<forms::OptionButton>("Option2", member).value()) continue;
    // Member 2 with "/s a" typed is kept as "2/s a"; a single digit can name members 0 to 9 only.
    dos::leave_run_input(static_cast<char>('0' + member) +
                         form1.get<forms::TextBox>("Text1").text());
    return;
  }
}

void restore_run_input(forms::Form& form1) {
  const auto kept = dos::take_run_input();
  if (!kept || kept->empty()) return;
  const int member = (*kept)[0] - '0';
  // Checked before either control is touched, so a bad first character leaves the form as it was.
  if (member < 0 || member >= run_choices) return;
  form1.get<forms::OptionButton>("Option2", member).set_value(true);
  form1.get<forms::TextBox>("Text1").set_text(std::string_view(*kept).substr(1));
}

}  // namespace menu
