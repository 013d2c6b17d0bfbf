/*
 * Checks how a cursor report is told from typed keys, which prompts make the query worth asking,
 * and how one unanswered query silences later ones. The first three tests pass plain strings and
 * need no terminal. The last installs a DOS session on temporary drives, because separate memory
 * objects share what they learned through that session.
 */
#include "interpreter/console/cursor_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/drives.h"
#include "platform/dos/session.h"
#include "platform/dos/temp_drives.h"

namespace interpreter {
namespace {

TEST(CursorReport, FoundAmongTypedKeys) {
  const auto report = find_cursor_report("ab\x1b[12;34Rcd");
  ASSERT_TRUE(report);
  // The report takes eight bytes from offset 2, so the end, one past the R, is 10; the terminal's
  // column 34 counts from 1 and becomes 33.
  EXPECT_EQ(report->begin, 2u);
  EXPECT_EQ(report->end, 10u);
  EXPECT_EQ(report->column, 33);
  EXPECT_FALSE(find_cursor_report("\x1b[12R\x1b[A"));
}

TEST(CursorReport, ALateAnswerIsToldFromKeys) {
  const struct {
    const char* bytes;
    LateReport is;
  } cases[] = {
      {"\x1b", LateReport::beginning},     {"\x1b[", LateReport::beginning},
      {"\x1b[3", LateReport::beginning},   {"\x1b[3;", LateReport::beginning},
      {"\x1b[3;7", LateReport::beginning}, {"\x1b[3;7R", LateReport::whole},
      {"\x1b[A", LateReport::none},        {"\x1b[3~", LateReport::none},
      {"\x1b[;7R", LateReport::none},      {"\x1b[3;R", LateReport::none},
      {"\x1b[3R", LateReport::none},       {"a", LateReport::none},
      {"\x1bOP", LateReport::none},
  };
  // The message skips the first byte, so that a failure does not print a raw ESC.
  for (const auto& c : cases) EXPECT_EQ(late_report(c.bytes), c.is) << c.bytes + 1;
}

// At 4 columns the four characters of C:\> just fill the row, which is already enough to ask.
TEST(CursorReport, AskedOnlyWhereThePromptsTextDoesNotTell) {
  const struct {
    const char* prompt;
    int columns;
    bool asked;
  } cases[] = {
      {"C:\\>", 80, false},    {"C:\\MENU>", 80, false}, {"\x1b[1mC:\\>\x1b[0m", 80, true},
      {"C:\\\r\n>", 80, true}, {"C:\\>", 4, true},       {"ab\bc>", 80, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(prompt_needs_cursor_query(c.prompt, c.columns), c.asked) << c.prompt;
}

// The note is kept beside the session's state, so that the next interpreter of the
// session does not wait again.
TEST(CursorReport, ATerminalThatDidNotAnswerIsNotAskedAgainInTheSession) {
  const dos::test::TempDrives drives;
  const auto private_dir = drives.root() / "session";
  std::filesystem::create_directory(private_dir);
  ::chmod(private_dir.c_str(), 0700);
  dos::install_session(dos::Session::start(dos::DriveTable::parse(drives.table("C")), drives.c(),
                                           private_dir / "state"));
  CursorQueryMemory first;
  EXPECT_TRUE(first.worth_asking());
  first.did_not_answer();
  EXPECT_FALSE(first.worth_asking());
  CursorQueryMemory next;  // the next interpreter of the session
  EXPECT_FALSE(next.worth_asking());
  // Without this reset, `elsewhere` would find the same note that `next` did.
  dos::reset_session();
  CursorQueryMemory elsewhere;  // a session of its own
  EXPECT_TRUE(elsewhere.worth_asking());
}

}  // namespace
}  // namespace interpreter
