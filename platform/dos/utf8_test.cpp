/*
 * Checks decoding, the continuation test, the prefix test and encoding of UTF-8. The first three
 * tests compare fixed bytes with known answers. The last sends characters through append_utf8 and
 * back through decode_utf8, so it relies on the decoding that the first test pins down.
 */
#include "platform/dos/utf8.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

// Some literals are split because a hex escape takes in every hex digit after it: "\xE2A" would be
// one escape too large for a char, not the byte E2 and then an A.
TEST(Utf8, DecodesOneCharacterOrNone) {
  struct Case {
    std::string_view bytes;
    std::size_t length;
    char32_t value;
  } cases[] = {
      {"A rest", 1, U'A'},
      {"\xC3\xA9rest", 2, U'\xE9'},
      {"\xE2\x96\x91", 3, U'\x2591'},
      {"\xF0\x9F\x98\x80", 4, U'\x1F600'},
      {"\xF4\x8F\xBF\xBF", 4, U'\x10FFFF'},  // the last character
      {"", 0, 0},
      {"\x80", 0, 0},      // a continuation byte first
      {"\xFF", 0, 0},      // begins nothing
      {"\xE2\x96", 0, 0},  // cut short
      {"\xE2"
       "A"
       "\x91",
       0, 0},                      // not continued
      {"\xC0\xAF", 0, 0},          // overlong '/'
      {"\xE0\x80\xAF", 0, 0},      // overlong '/'
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    const Utf8Char got = decode_utf8(c.bytes);
    EXPECT_EQ(got.length, c.length) << testing::PrintToString(c.bytes);
    EXPECT_EQ(got.value, c.value) << testing::PrintToString(c.bytes);
  }
}

TEST(Utf8, ContinuationBytes) {
  // The unary plus makes the char an int, so a failure prints a number and not a raw byte.
  for (const char byte : {'\x80', '\x9F', '\xBF'}) EXPECT_TRUE(is_utf8_continuation(byte)) << +byte;
  for (const char byte : {'A', '\x7F', '\xC0', '\xE2', '\xFF'})
    EXPECT_FALSE(is_utf8_continuation(byte)) << +byte;
}

TEST(Utf8, PrefixesThatMoreBytesMayComplete) {
  struct Case {
    std::string_view bytes;
    bool prefix;
  } cases[] = {
      {"", true},
      {"\xE2", true},
      {"\xE2\x96", true},
      {"\xF0\x9F\x98", true},
      {"\xE2\x96\x91", false},  // already whole
      {"A", false},
      {"\x80", false},
      {"\xE2"
       "A",
       false},
      {"\xFF", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(is_utf8_prefix(c.bytes), c.prefix) << testing::PrintToString(c.bytes);
}

TEST(Utf8, EncodesWhatItDecodes) {
  // The values stand on both sides of each change in length: U+7F takes one byte and U+80 two,
  // U+7FF two and U+800 three, U+FFFF three and U+10000 four.
  for (const char32_t c : {U'\x00', U'A', U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\x2593',
                           U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
    // The leading "x" shows that append_utf8 adds to the string: with U+2593 it grows to four
    // bytes, and the three after the "x" must decode as one character.
    std::string bytes = "x";
    append_utf8(bytes, c);
    const Utf8Char got = decode_utf8(std::string_view(bytes).substr(1));
    EXPECT_EQ(got.length, bytes.size() - 1) << static_cast<unsigned long>(c);
    EXPECT_EQ(got.value, c) << static_cast<unsigned long>(c);
  }
}

}  // namespace
}  // namespace dos
