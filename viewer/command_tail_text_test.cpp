/*
 * Checks command_tail_text row by row: which blanks are dropped, where the text ends and which
 * bytes change case.
 */
#include "viewer/command_tail_text.h"

#include <gtest/gtest.h>

#include <string>

namespace viewer {
namespace {

using namespace std::string_literals;

// The rows with a NUL need the s suffix, which takes the literal's full length: " abc\0def\r"s
// holds 9 characters. Without it the string would end at the NUL, and the row would pass without
// testing that the function stops there.
TEST(CommandTailText, Cases) {
  struct Case {
    const char* name;
    std::string tail;
    std::string text;
  } cases[] = {
      {"no parameters", "", ""},
      {"blanks only", "    ", ""},
      {"one and two from the launcher", " one two", "ONE TWO"},
      {"two blanks before abc Def 12", "  abc Def 12", "ABC DEF 12"},
      {"a leading tab is kept", "\tabc", "\tABC"},
      {"blanks then a tab", "  \t x", "\t X"},
      {"blanks between words and at the end stay", " a  b   c  ", "A  B   C  "},
      {"only a to z change", " az AZ 09 @[`{ ~", "AZ AZ 09 @[`{ ~"},
      {"bytes above 127 as they are", " \x82t\xE9 \x84\x94\xFF", "\x82T\xE9 \x84\x94\xFF"},
      {"up to the carriage return", " abc\rdef", "ABC"},
      {"up to a NUL", " abc\0def\r"s, "ABC"},
      {"a NUL before the carriage return", " ab\0\r"s, "AB"},
      {"nothing before the carriage return", "   \rabc", ""},
      {"line feeds and other control bytes stay", " a\nb\x1b", "A\nB\x1b"},
  };
  for (const auto& c : cases) EXPECT_EQ(command_tail_text(c.tail), c.text) << c.name;
}

}  // namespace
}  // namespace viewer
