#include "platform/dos/cp437_text.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(Cp437, Utf8ToCodePage) {
  struct Case {
    std::string utf8;
    std::string cp437;
    bool lossless;
  };
  const Case cases[] = {
      {"README.TXT", "README.TXT", true},
      {"caf\xC3\xA9", "caf\x82", true},  // é
      {"Stra\xC3\x9F"
       "e",
       "Stra\xE1"
       "e",
       true},                                // ß
      {"\xE2\x96\x91", "\xB0", true},        // light shade
      {"\xC2\xA0", "\xFF", true},            // no-break space
      {"euro\xE2\x82\xAC", "euro_", false},  // no code page 437 form
      {"a\x01"
       "b",
       "a_b", false},  // control character
      {"a\x7F", "a_", false},
      {"bad\xFF", "bad_", false},  // not UTF-8
      {"cut\xC3", "cut_", false},  // sequence cut short
      {"\xC0\xAF", "__", false},   // overlong form of '/'
      {"snow\xE2\x98\x83", "snow_", false},
  };
  for (const auto& c : cases) {
    bool lossless = !c.lossless;
    EXPECT_EQ(utf8_to_cp437(c.utf8, '_', &lossless), c.cp437) << c.utf8;
    EXPECT_EQ(lossless, c.lossless) << c.utf8;
  }
}

TEST(Cp437, EveryUpperHalfByteRoundTrips) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    bool lossless = false;
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(byte), '_', &lossless), byte) << b;
    EXPECT_TRUE(lossless) << b;
  }
}

TEST(Cp437, GraphicForms) {
  EXPECT_EQ(cp437_to_unicode(0x01), U'\x263A');
  EXPECT_EQ(cp437_to_unicode(0x7F), U'\x2302');
  EXPECT_EQ(cp437_to_unicode(0xB2), U'\x2593');
  EXPECT_EQ(cp437_to_unicode('A'), U'A');
}

TEST(Cp437, EveryByteFromItsCharacter) {
  for (int b = 0x01; b <= 0xFF; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(byte)), byte) << b;
  }
  EXPECT_EQ(unicode_to_cp437(U' '), 0x20);  // not 0x00, whose graphic form is the blank too
  EXPECT_EQ(unicode_to_cp437(U'\x20AC'), std::nullopt);  // the euro sign has no form
  EXPECT_EQ(unicode_to_cp437(U'\x01'), std::nullopt);    // nor a control character
}

}  // namespace
}  // namespace dos
