/*
 * Checks how a typed line becomes a pipeline, mostly through tables: each row goes through the
 * one-argument parse_command_line, and its words, rest and redirections are compared with those of
 * the result. The table checks stream the line, so that a failing row names itself. The size is
 * asserted before a command is indexed, since an empty pipeline has no pipeline[0] to read.
 */
#include "interpreter/command_line/parse_command_line.h"

#include <gtest/gtest.h>

namespace interpreter {
namespace {

using Words = std::vector<std::string>;

struct SimpleCase {
  const char* line;
  Words words;
  std::string rest;
};

TEST(ParseCommandLine, SplitsWordsAndKeepsTheRestAsTyped) {
  // The rest starts right after the name, its first blank included: "  dir\t*.exe  " loses the
  // blanks before dir but keeps the tab and the two blanks at the end. Quotes leave the words
  // only: a"b c"d is the one word ab cd, and "" is an empty word that still counts.
  const SimpleCase cases[] = {
      {"cd c:\\menu", {"cd", "c:\\menu"}, " c:\\menu"},
      {"  dir\t*.exe  ", {"dir", "*.exe"}, "\t*.exe  "},
      {"echo  two  blanks", {"echo", "two", "blanks"}, "  two  blanks"},
      {"type \"my file.txt\"", {"type", "my file.txt"}, " \"my file.txt\""},
      {"echo a\"b c\"d", {"echo", "ab cd"}, " a\"b c\"d"},
      {"echo \"a | b > c\"", {"echo", "a | b > c"}, " \"a | b > c\""},
      {"prog \"\" x", {"prog", "", "x"}, " \"\" x"},
      {"echo \"open to the end", {"echo", "open to the end"}, " \"open to the end"},
      {"ver", {"ver"}, ""},
  };
  for (const auto& c : cases) {
    const auto pipeline = parse_command_line(c.line);
    ASSERT_EQ(pipeline.size(), 1u) << c.line;
    EXPECT_EQ(pipeline[0].words, c.words) << c.line;
    EXPECT_EQ(pipeline[0].rest, c.rest) << c.line;
    // A quoted > must not be taken for an operator: the row with "a | b > c" has neither file.
    EXPECT_FALSE(pipeline[0].input || pipeline[0].output) << c.line;
  }
}

TEST(ParseCommandLine, BlankLineIsNoCommand) {
  EXPECT_TRUE(parse_command_line("").empty());
  EXPECT_TRUE(parse_command_line(" \t ").empty());
}

struct RedirectionCase {
  const char* line;
  Words words;
  std::string rest;
  std::optional<std::string> input;
  std::optional<std::string> output;
  bool append;
};

TEST(ParseCommandLine, TakesRedirectionsOutOfTheCommand) {
  // Only the operator and its file name leave the rest, the blanks around them stay: "echo a > f
  // b" keeps " a " and " b", which makes " a  b", and b is still a word. Of two outputs the later
  // one wins, with its own append.
  const RedirectionCase cases[] = {
      {"echo hi > out.txt", {"echo", "hi"}, " hi ", {}, "out.txt", false},
      {"echo hi>out.txt", {"echo", "hi"}, " hi", {}, "out.txt", false},
      {"echo hi >>log", {"echo", "hi"}, " hi ", {}, "log", true},
      {"sort < in.txt > out.txt", {"sort"}, "  ", "in.txt", "out.txt", false},
      {"echo a > f b", {"echo", "a", "b"}, " a  b", {}, "f", false},
      {"echo x > \"a b.txt\"", {"echo", "x"}, " x ", {}, "a b.txt", false},
      {"echo x >one >>two", {"echo", "x"}, " x  ", {}, "two", true},
  };
  for (const auto& c : cases) {
    const auto pipeline = parse_command_line(c.line);
    ASSERT_EQ(pipeline.size(), 1u) << c.line;
    EXPECT_EQ(pipeline[0].words, c.words) << c.line;
    EXPECT_EQ(pipeline[0].rest, c.rest) << c.line;
    EXPECT_EQ(pipeline[0].input, c.input) << c.line;
    EXPECT_EQ(pipeline[0].output, c.output) << c.line;
    EXPECT_EQ(pipeline[0].append, c.append) << c.line;
  }
}

TEST(ParseCommandLine, SplitsAPipeIntoItsCommands) {
  const auto pipeline = parse_command_line("type a.txt|sort /r | more > out");
  ASSERT_EQ(pipeline.size(), 3u);
  EXPECT_EQ(pipeline[0].words, (Words{"type", "a.txt"}));
  EXPECT_EQ(pipeline[1].words, (Words{"sort", "/r"}));
  EXPECT_EQ(pipeline[2].words, (Words{"more"}));
  // A redirection belongs to the command it is written in, not to the whole pipe.
  EXPECT_FALSE(pipeline[0].output);
  EXPECT_EQ(pipeline[2].output, "out");
}

TEST(ParseCommandLine, OperatorWithoutOperandIsSyntaxError) {
  // Another operator is no operand (dir || more), and a redirection does not stand in for a
  // command: "> out.txt" throws although its file name is there.
  for (const char* line : {"echo >", "echo > | more", "type <", "| more", "dir |", "dir || more",
                           "> out.txt", "echo >> "}) {
    EXPECT_THROW(parse_command_line(line), SyntaxError) << line;
  }
}

}  // namespace
}  // namespace interpreter
