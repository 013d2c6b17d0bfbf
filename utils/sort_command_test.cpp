#include "utils/sort_command.h"

#include <gtest/gtest.h>

#include "platform/dos/test_support.h"
#include "utils/test_support.h"

namespace utils {
namespace {

using test::Ran;
using test::Step;

const std::string long_line = "b" + std::string(100000, 'x');

const std::vector<Step> sort_steps = {
    {"sort", "b\na\nC\n", {"a\nb\nC\n", "", 0}},
    {"sort /r", "b\na\nC\n", {"C\nb\na\n", "", 0}},
    {"sort /R", "a\nb\n", {"b\na\n", "", 0}},
    // Accented letters with their base letter, alike ones in their order.
    {"sort", "\xc3\xa9\nf\ne\nE\nd\n", {"d\n\xc3\xa9\ne\nE\nf\n", "", 0}},
    {"sort",
     "\xc3\x9c"
     "ber\nUa\nUz\n",
     {"Ua\n\xc3\x9c"
      "ber\nUz\n",
      "", 0}},
    // A character without a code page 437 form after all that have one.
    {"sort",
     "\xe2\x82\xac"
     "x\nzz\n~\n\xc3\xbf\n",
     {"\xc3\xbf\nzz\n~\n\xe2\x82\xac"
      "x\n",
      "", 0}},
    // A byte of a file written on DOS is its code page 437 character (0x82: e acute).
    {"sort", "\x82\nd\nf\n", {"d\n\x82\nf\n", "", 0}},
    {"sort /+2", "ab\nba\nc\n", {"c\nba\nab\n", "", 0}},
    {"sort /+2",
     "\xc3\xa9"
     "b\nza\n",
     {"za\n\xc3\xa9"
      "b\n",
      "", 0}},  // characters, not bytes
    {"sort /+2 /r", "ab\nba\n", {"ab\nba\n", "", 0}},
    {"sort", "b\r\na", {"a\nb\r\n", "", 0}},  // each line's end as it was
    {"sort",
     "b\na\x1a"
     "c\n",
     {"a\nb\n", "", 0}},  // a Ctrl-Z ends the text
    {"sort", "", {"", "", 0}},
    {"sort", long_line + "\na\n", {"a\n" + long_line + "\n", "", 0}},
    {"sort /x", "a\n", {"", "Invalid switch - /x\n", 1}},
    {"sort /+0", "a\n", {"", "Invalid switch - /+0\n", 1}},
    {"sort /+", "a\n", {"", "Invalid switch - /+\n", 1}},
    {"sort /rx", "a\n", {"", "Invalid switch - /rx\n", 1}},
    {"sort /r/+2", "ab\nba\n", {"ab\nba\n", "", 0}},
    {"sort file.txt", "a\n", {"", "Invalid parameter - file.txt\n", 1}},
};

TEST(Sort, LinesInDosOrder) {
  EXPECT_EQ(test::failed_steps(sort_command, sort_steps), "");
  EXPECT_EQ(dos::test::as_unprivileged([] { return test::failed_steps(sort_command, sort_steps); }),
            "");
}

TEST(Sort, ReadsAPipe) {
  EXPECT_EQ(test::run(sort_command, "sort", "b\na\n", /*piped=*/true), (Ran{"a\nb\n", "", 0}));
}

}  // namespace
}  // namespace utils
