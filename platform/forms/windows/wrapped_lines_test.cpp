/*
 * Runs wrapped_lines over a table of texts and widths, comparing the rows exactly, blanks of the
 * indent included, and checking separately that no row exceeds its width.
 */
#include "platform/forms/windows/wrapped_lines.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

using Rows = std::vector<std::string>;

TEST(WrappedLines, BreakAtBlanksWithinTheWidth) {
  // The table of keys has its second column at 20, exactly half of 40, so later rows keep that
  // indent; at width 24 a column at 20 is past 12 and the indent is dropped.
  struct Case {
    const char* name;
    std::string text;
    std::size_t width;
    Rows rows;
  } cases[] = {
      {"fits",
       "exec error: No such file or directory",
       40,
       {"exec error: No such file or directory"}},
      {"a CR starts a line", "one\rtwo", 10, {"one", "two"}},
      {"an empty line stays", "one\r\rtwo", 10, {"one", "", "two"}},
      {"at the last blank that fits",
       "Drive C: laid out in /home/ann/drive_c: COMMAND.COM",
       24,
       {"Drive C: laid out in", "/home/ann/drive_c:", "COMMAND.COM"}},
      {"a blank exactly at the width", "abcd efgh", 4, {"abcd", "efgh"}},
      {"runs of blanks between rows go", "abc    def", 5, {"abc", "def"}},
      {"a word longer than a row is cut", "abcdefghij xy", 4, {"abcd", "efgh", "ij", "xy"}},
      {"the second column of a table of keys",
       "Directory, files    Up, Down, PgUp, PgDn, Home, End, a letter move;",
       40,
       {"Directory, files    Up, Down, PgUp,", "                    PgDn, Home, End, a",
        "                    letter move;"}},
      {"its own indent", "   one two three four", 12, {"   one two", "   three", "   four"}},
      {"an indent beyond half the row is dropped",
       "Key                 a b c d e f",
       24,
       {"Key                 a b", "c d e f"}},
      {"no room at all", "abc", 0, {""}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, since the cases share the same assertions.
    SCOPED_TRACE(c.name);
    const Rows rows = wrapped_lines(c.text, c.width);
    EXPECT_EQ(rows, c.rows);
    // At width 0 the one expected row is empty, so the bound holds there too.
    for (const auto& row : rows) EXPECT_LE(row.size(), std::max<std::size_t>(c.width, 0));
  }
}

}  // namespace
}  // namespace forms
