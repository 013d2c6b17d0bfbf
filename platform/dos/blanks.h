#pragma once
// Blanks around text: the blank alone around names, patterns and parameters; blanks and
// tabs between the words of a command line. Inline loops: every batch line is skipped and
// trimmed several times over.

#include <string_view>

namespace dos {

constexpr bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

// The text from its first character that is not a blank (' ').
constexpr std::string_view skip_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}
// The text without the blanks at its start and its end.
constexpr std::string_view trim_blanks(std::string_view text) {
  text = skip_blanks(text);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The same for blanks and tabs.
constexpr std::string_view skip_blanks_and_tabs(std::string_view text) {
  while (!text.empty() && is_blank_or_tab(text.front())) text.remove_prefix(1);
  return text;
}
constexpr std::string_view trim_blanks_and_tabs(std::string_view text) {
  text = skip_blanks_and_tabs(text);
  while (!text.empty() && is_blank_or_tab(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace dos
