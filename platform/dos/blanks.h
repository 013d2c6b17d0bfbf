#pragma once
// Blanks around text: the blank alone around names, patterns and parameters; blanks and
// tabs between the words of a command line.

#include <string_view>

namespace dos {

// The text without the blanks (' ') at its start and its end.
std::string_view trim_blanks(std::string_view text);
// The text from its first character that is not a blank.
std::string_view skip_blanks(std::string_view text);

// The same for blanks and tabs.
std::string_view trim_blanks_and_tabs(std::string_view text);
std::string_view skip_blanks_and_tabs(std::string_view text);
constexpr bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

}  // namespace dos
