#include "platform/dos/ascii_case.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(AsciiCase, OnlyAToZHaveUpperCaseForms) {
  EXPECT_EQ(upper("c:\\menu\\x\x82@[`{z"), "C:\\MENU\\X\x82@[`{Z");
  EXPECT_EQ(upper('q'), 'Q');
  EXPECT_EQ(upper(static_cast<unsigned char>(0x87)), 0x87);          // cedilla c keeps its case
  EXPECT_EQ(lower("C:\\MENU\\X\x80@[`{A"), "c:\\menu\\x\x80@[`{a");  // nor the cedilla C
  EXPECT_TRUE(is_letter('a') && is_letter('Z'));
  EXPECT_FALSE(is_letter('@') || is_letter('[') || is_letter('`') || is_letter('{'));
  EXPECT_TRUE(equal_ignoring_case("Tool.Exe", "TOOL.EXE"));
  EXPECT_FALSE(equal_ignoring_case("TOOL.EXE", "TOOL.EX"));
  EXPECT_FALSE(equal_ignoring_case("\x87", "\x80"));  // code page 437's letters are apart
}

}  // namespace
}  // namespace dos
