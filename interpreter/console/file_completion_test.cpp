#include "interpreter/console/file_completion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "interpreter/test_fixture.h"

namespace interpreter {
namespace {

using FileCompletion = test::CommandTest;

TEST_F(FileCompletion, TheWordBeforeTheCursorBecomesTheDosNameThatFits) {
  put(c_ / "readme.txt", "");
  put(c_ / ".profile", "");
  put(d_ / "notes.txt", "");
  std::filesystem::create_directory(d_ / "tools");
  put(d_ / "tools" / "hammer.exe", "");
  put(d_ / "tools" / "my tool.exe", "");
  put(c_ / "my note.txt", "");
  const struct {
    const char* line;
    std::size_t begin;
    const char* text;
  } cases[] = {
      {"type rea", 5, "README.TXT "},
      {"type d:\\no", 5, "d:\\NOTES.TXT "},
      {"cd d:\\to", 3, "d:\\TOOLS\\"},
      {"dir d:/tools/h", 4, "d:/tools/HAMMER.EXE "},
      {"type .pr", 5, ".PROFILE "},  // a hidden name when it is asked for
      {"copy x+rea", 7, "README.TXT "},
      {"more<rea", 5, "README.TXT "},
      {"set x=rea", 6, "README.TXT "},
      // Quotes anywhere in the word: it is completed whole, in quotes. A quote after the
      // directory part used to begin the word there, listing the current directory.
      {"type \"my n", 5, "\"MY NOTE.TXT\" "},
      {"type d:\\tools\\\"my t", 5, "\"d:\\tools\\MY TOOL.EXE\" "},
      {"type \"rea\"", 5, "\"README.TXT\" "},
  };
  for (const auto& c : cases) {
    const std::string line = c.line;
    const auto completion = complete_path(line, line.size());
    ASSERT_TRUE(completion) << c.line;
    EXPECT_EQ(completion->begin, c.begin) << c.line;
    EXPECT_EQ(completion->text, c.text) << c.line;
    EXPECT_TRUE(completion->names.empty()) << c.line;
  }
}

TEST_F(FileCompletion, NothingFitsOrSeveralDo) {
  put(c_ / "report1.txt", "");
  put(c_ / "report2.txt", "");
  put(c_ / ".hidden", "");
  EXPECT_FALSE(complete_path("type x", 6));
  EXPECT_FALSE(complete_path("type q:\\", 8));  // no such drive
  EXPECT_FALSE(complete_path("type nowhere\\", 13));
  const auto shared = complete_path("type r", 6);
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->text, "REPORT");
  const auto listed = complete_path("type REPORT", 11);
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->names, (std::vector<std::string>{"REPORT1.TXT", "REPORT2.TXT"}));
  EXPECT_EQ(listed->text, "REPORT");  // the word as it was
}

}  // namespace
}  // namespace interpreter
