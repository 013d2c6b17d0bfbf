#pragma once
// Code page 437, the PC's character set, against Unicode and the host's UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace dos {

// The Unicode character of a code page 437 byte (0x00-0x1F and 0x7F as their graphic forms).
char32_t cp437_to_unicode(unsigned char byte);
// The code page 437 byte of a Unicode character, when it has one (the graphic forms give
// the control bytes; the blank gives 0x20).
std::optional<unsigned char> unicode_to_cp437(char32_t c);

// UTF-8 text as code page 437 bytes. A character with no code page 437 form, a control
// character and a byte that is not UTF-8 become `replacement`; printable ASCII stays.
// `lossless` (when given) tells whether nothing was replaced.
std::string utf8_to_cp437(std::string_view utf8, char replacement = '_', bool* lossless = nullptr);

// Code page 437 bytes as UTF-8 (control bytes and 0x7F kept as they are).
std::string cp437_to_utf8(std::string_view cp437);

// Whether every byte is ASCII, which code page 437 and UTF-8 write alike: such a text (most
// names and command lines) needs no conversion either way.
constexpr bool is_ascii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace dos
