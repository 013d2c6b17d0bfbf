#pragma once
// The case rule of DOS names and commands: only the ASCII letters a to z have upper-case
// forms (and A to Z lower-case ones); every other byte (code page 437's accented letters too) stays
// as it is.

#include <string>
#include <string_view>

namespace dos {

constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr unsigned char upper(unsigned char c) {
  return static_cast<unsigned char>(upper(static_cast<char>(c)));
}
std::string upper(std::string_view text);

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string lower(std::string_view text);

// Inline: the interpreter looks every command's name up with it.
constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

}  // namespace dos
