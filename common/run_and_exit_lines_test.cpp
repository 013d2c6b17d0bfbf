/*
 * Pins down the exact bytes the menu writes, for a run line with various parameters and for the
 * exit line. The expected strings are spelled out with their NUL, since the length matters as much
 * as the text.
 */
#include "common/run_and_exit_lines.h"

#include "common/command_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace std::string_literals;

struct RunLineCase {
  const char* name;
  std::string text_box;
  std::string line;
};

void PrintTo(const RunLineCase& c, std::ostream* os) { *os << c.name; }

class RunLine : public testing::TestWithParam<RunLineCase> {};

TEST_P(RunLine, HoldsPathBlankParametersBlankNul) {
  EXPECT_EQ(common::run_line(common::run_choice_paths[2], GetParam().text_box), GetParam().line);
}

// A box of blanks gives the same line as an empty one, with a single blank behind the path. A tab
// is not a blank: in " \t " the outer blanks go and the tab stays as a parameter of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunLine,
    testing::Values(RunLineCase{"Empty", "", "c:\\menu\\virk3.exe \0"s},
                    RunLineCase{"BlanksOnly", "    ", "c:\\menu\\virk3.exe \0"s},
                    RunLineCase{"OneWord", "one", "c:\\menu\\virk3.exe one \0"s},
                    RunLineCase{"InnerBlanksKept", "one  two", "c:\\menu\\virk3.exe one  two \0"s},
                    RunLineCase{"BlanksTrimmedBothEnds", "  a   b  ",
                                "c:\\menu\\virk3.exe a   b \0"s},
                    RunLineCase{"TabsNotTrimmed", "\ta b\t", "c:\\menu\\virk3.exe \ta b\t \0"s},
                    RunLineCase{"TabBetweenBlanks", " \t ", "c:\\menu\\virk3.exe \t \0"s},
                    RunLineCase{"OtherBytesKept", "\x01\xff", "c:\\menu\\virk3.exe \x01\xff \0"s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExitLine, Is255NulBytes) { EXPECT_EQ(common::exit_line(), std::string(255, '\0')); }

// The paths are written out again here so that a change to the constants is noticed.
TEST(RunChoices, AreTheThreeFixedPaths) {
  EXPECT_EQ(common::run_choice_paths[0], "c:\\menu\\virk1.exe");
  EXPECT_EQ(common::run_choice_paths[1], "c:\\menu\\virk2.exe");
  EXPECT_EQ(common::run_line(common::run_choice_paths[0], ""), "c:\\menu\\virk1.exe \0"s);
}

}  // namespace
