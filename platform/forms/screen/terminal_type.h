#pragma once
// What the terminal database says of a terminal: a string capability of the one set up,
// and whether a terminal type can show a forms screen.

#include <optional>
#include <string>

namespace forms {

// The string capability `name` of the terminal set up (setupterm), empty when it has none.
std::string string_capability(const char* name);

// Why a terminal of type `term` (TERM's value, null when it is not set) cannot show a
// forms screen, as a line: "cannot use the terminal of type dumb: it cannot place the
// cursor"; nothing when it can.
std::optional<std::string> terminal_type_problem(const char* term);

}  // namespace forms
