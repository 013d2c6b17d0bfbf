/*
 * Checks how a command line is cut into words, what argv then refers to and where the limit on
 * words lies. Split keeps buffer, argv and result together: its constructor runs command_text and
 * then split_words, and the tests compare the words, the pointers and the buffer's bytes. The
 * table cases share one parameterized test; the cut in place and the limit have their own.
 */
#include "common/split_words.h"

#include "common/command_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Puts line into a fresh buffer (after stale bytes from an "earlier turn") and splits it.
struct Split {
  // argv points into this buf, so a copied Split would still refer to the first one's buffer.
  common::CommandBuffer buf;
  std::array<char*, common::argv_entries> argv{};
  std::optional<std::int16_t> argc;

  explicit Split(const std::string& line) {
    buf.fill('#');
    std::copy(line.begin(), line.end(), buf.begin());
    argc = common::split_words(common::command_text(buf, line.size()).text, argv);
  }

  std::vector<std::string> words() const {
    std::vector<std::string> found;
    // A refused line has no count and so gives no words; otherwise each word is read up to the NUL
    // behind it.
    for (std::int16_t i = 0; i < argc.value_or(0); ++i) {
      found.emplace_back(argv[static_cast<std::size_t>(i)]);
    }
    return found;
  }
};

struct SplitCase {
  const char* name;
  std::string line;
  std::vector<std::string> words;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitWords : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitWords, CutsAtBlanksOnly) {
  const Split split(GetParam().line);
  ASSERT_TRUE(split.argc.has_value());
  EXPECT_EQ(split.words(), GetParam().words);
  EXPECT_EQ(split.argv[GetParam().words.size()], nullptr);
}

// The s suffix keeps the NULs inside a literal, so line.size() counts them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitWords,
    testing::Values(SplitCase{"Empty", ""s, {}}, SplitCase{"ExitLine", std::string(255, '\0'), {}},
                    SplitCase{"BlanksOnly", "     \0"s, {}},
                    SplitCase{
                        "RunLineNoParameters", "c:\\menu\\virk3.exe \0"s, {"c:\\menu\\virk3.exe"}},
                    SplitCase{"RunsOfBlanks", "  prog   a   b  \0"s, {"prog", "a", "b"}},
                    SplitCase{"TabInsideWord", "prog a\tb \0"s, {"prog", "a\tb"}},
                    SplitCase{"TabAloneIsAWord", "prog \t \0"s, {"prog", "\t"}},
                    SplitCase{"LfBelongsToLastWord", "prog one\n\0"s, {"prog", "one\n"}},
                    SplitCase{"EndsAtFirstNul", "prog a\0b c"s, {"prog", "a"}},
                    SplitCase{"NoNulEndsAtBytesRead", "prog a b"s, {"prog", "a", "b"}},
                    SplitCase{"HighBytes", "\xb0\xdb x\xff \0"s, {"\xb0\xdb", "x\xff"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitWords, CutsInPlaceOverTheBlanks) {
  const Split split("ab  cd \0"s);
  EXPECT_EQ(split.argv[0], &split.buf[0]);
  EXPECT_EQ(split.argv[1], &split.buf[4]);
  // Of the two blanks at 2 and 3 only the first becomes a NUL; the one at 6 does too, in front of
  // the NUL already at 7.
  EXPECT_EQ(std::string(split.buf.data(), 8), "ab\0 cd\0\0"s);
}

// "prog w1 w2 ...": count words, no NUL.
std::string words(int count) {
  std::string line = "prog";
  for (int i = 1; i < count; ++i) {
    line += " w" + std::to_string(i);
  }
  return line;
}

TEST(SplitWords, TwentyNineWordsFit) {
  const Split split(words(29) + '\0');
  ASSERT_EQ(split.argc, 29);
  EXPECT_EQ(split.words().back(), "w28");
  // prog and w1 to w28 fill argv[0] to argv[28], which leaves only the last entry null.
  EXPECT_EQ(split.argv[29], nullptr);
}

TEST(SplitWords, ThirtyWordsAreRefusedNotCut) {
  EXPECT_EQ(Split(words(30) + '\0').argc, std::nullopt);
  EXPECT_EQ(Split(words(30)).argc, std::nullopt);
  EXPECT_EQ(Split(words(29) + '\0' + " w29").argc, 29) << "bytes after the NUL are no word";
  EXPECT_EQ(Split("  " + words(29) + "   ").argc, 29) << "trailing blanks are no word";
}

}  // namespace
