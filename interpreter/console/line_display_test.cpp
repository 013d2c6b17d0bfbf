#include "interpreter/console/line_display.h"

#include <gtest/gtest.h>

namespace interpreter {
namespace {

TEST(LineDisplay, TheColumnAPromptLeavesTheCursorIn) {
  const struct {
    const char* prompt;
    int column;
  } cases[] = {
      {"C:\\MENU>", 8},
      {"C:\\\r\n>", 1},            // $_: the last row only
      {"\x1b[1mC:\\>\x1b[0m", 4},  // $E sequences take no column
      {"AB\bC", 2},                // $H
      {"D:\\CAF\xc3\x89>", 8},     // UTF-8: a column a character
  };
  for (const auto& c : cases) EXPECT_EQ(column_after(c.prompt), c.column) << c.prompt;
}

}  // namespace
}  // namespace interpreter
