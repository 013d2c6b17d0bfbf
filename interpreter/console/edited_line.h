#pragma once
// One line typed on the terminal with the line editor: shown after its prompt, drawn
// again after each key and after a resize, completed by Tab, stopped by Ctrl-Z; F7 lists
// the history below it and F9 asks there for a line's number.

#include <string>
#include <string_view>

#include "interpreter/console/cursor_report.h"
#include "interpreter/console/keyboard.h"
#include "interpreter/console/line_editor.h"

namespace interpreter {

struct Edited {
  LineEditor::Outcome outcome;  // accepted, cancelled or end_of_input
  std::string text;             // code page 437
};

// `prompt` is UTF-8, shown on `out` (a descriptor of the keyboard's terminal). When the
// line ends the cursor is on the next row (accepted), after "^C" (cancelled), or after the
// line.
// The terminal is asked where the prompt ended only when its text does not tell, and
// while `cursor_query` holds that it answers.
Edited edit_line(Keyboard& keyboard, int out, std::string_view prompt, History& history,
                 CursorQueryMemory& cursor_query, bool console = false);

}  // namespace interpreter
