#pragma once
// The notes the programs of one session leave one another beside its state: the last
// report, for the next menu to show, what was typed for a run, and whether a window
// program's form was shown and touched.

#include <optional>
#include <string>
#include <string_view>

namespace dos {

// Leaves `text` (code page 437, a CR between lines) for the next program that takes it,
// in place of one left before. A session without a state file has nowhere to keep it.
void leave_report(std::string_view text);
// The report left, removed so that it is taken once; its control bytes (but the CRs
// between its lines) replaced by '_', as a name shows them.
std::optional<std::string> take_report();
// Removes the report left, unread.
void drop_report();

// What was typed for a run, left by the menu when it hands a run to the launcher: kept
// by the launcher beside the report when the run's start failed (so that the next menu
// can put it back), dropped when the start worked; taken once.
void leave_run_input(std::string_view text);
std::optional<std::string> take_run_input();
void drop_run_input();

// Notes that a form was shown; take_form_shown() tells whether it was since it was last
// asked, and removes the note.
void note_form_shown();
bool take_form_shown();
// The same for a form the user touched: a key, click or paste read after it was shown,
// not typed ahead before.
void note_form_touched();
bool take_form_touched();

}  // namespace dos
