#pragma once
// Control bytes in text shown on a terminal: a name or a line holding one would move the
// cursor or switch the terminal's modes, so what shows outside text replaces them.

#include <string>
#include <string_view>

namespace dos {

constexpr bool is_control_byte(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == '\x7f';
}

// `text` with each control byte as `stand_in`.
std::string without_control_bytes(std::string_view text, char stand_in);

}  // namespace dos
