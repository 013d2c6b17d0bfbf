/*
 * Runs a table of texts and widths through the cut, covering the exact fit, odd and even
 * remainders and widths too small for the dots.
 */
#include "platform/forms/controls/shortened_text.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

TEST(ShortenedInMiddle, BothEndsShow) {
  struct Case {
    const char* text;
    std::size_t width;
    const char* shown;
  } cases[] = {
      {"C: [/]", 27, "C: [/]"},
      {"C: [/home/ann]", 14, "C: [/home/ann]"},  // exactly fits
      {"C: [/home/ann]", 13, "C: [/.../ann]"},
      {"C: [/home/user/.local/share/zantor/drive_c]", 27, "C: [/home/us...tor/drive_c]"},
      {"abcdefgh", 4, "a..."},
      {"abcdefgh", 5, "a...h"},
      {"abcdefgh", 3, "abc"},
      {"abcdefgh", 0, ""},
  };
  // For width 27, 24 cells remain beside the dots, 12 for each end. The size is checked apart from
  // the expected text, so a wrong table entry cannot hide an overflow.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.width));
    const std::string shown = shortened_in_middle(c.text, c.width);
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(shown.size(), c.width);
  }
}

}  // namespace
}  // namespace forms
