#pragma once
// UTF-8, the host's encoding of names and of the terminal's text: one character decoded,
// a byte that continues one, the start of a character that more bytes may complete, one
// character encoded.

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

// One UTF-8 character at the start of `bytes`: its length (0 when the bytes do not begin
// with a whole, valid character: a stray byte, a cut sequence, an overlong form, a surrogate
// or a value above U+10FFFF) and its value.
struct Utf8Char {
  std::size_t length = 0;
  char32_t value = 0;
};
Utf8Char decode_utf8(std::string_view bytes);

// Whether `byte` continues a UTF-8 character (10xxxxxx) rather than beginning one.
constexpr bool is_utf8_continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Whether `bytes` could still become a valid UTF-8 character with more bytes.
bool is_utf8_prefix(std::string_view bytes);

// Appends the UTF-8 form of `c` (a Unicode value up to U+10FFFF).
void append_utf8(std::string& out, char32_t c);

}  // namespace dos
