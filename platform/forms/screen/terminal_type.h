#pragma once
// Whether a terminal type can show a forms screen, as the terminal database describes it.
// It reads the database itself, linking no library: the launcher asks before it starts
// anything, and stays a program of its own.

#include <optional>
#include <string>

namespace forms {

// Why a terminal of type `term` (TERM's value, null when it is not set) cannot show a
// forms screen, as a line: "cannot use the terminal of type dumb: it cannot place the
// cursor"; nothing when it can.
std::optional<std::string> terminal_type_problem(const char* term);

}  // namespace forms
