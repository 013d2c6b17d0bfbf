// MORE and PAUSE of the real interpreter on a pseudo-terminal, and MORE where its output
// is no terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace {

using namespace e2e::interpreter;

// LINE01 to LINE<count>, a line each.
void put_lines(const std::filesystem::path& path, int count) {
  std::ofstream file(path);
  for (int i = 1; i <= count; ++i) file << "LINE" << (i < 10 ? "0" : "") << i << "\r\n";
}

TEST_F(Interpreter, MoreShowsAScreenAtATimeFollowingTheTerminalsSize) {
  put_lines(c_ / "lines.txt", 40);
  for (const std::string line : {"more lines.txt", "type lines.txt | more", "more < lines.txt"}) {
    auto pty = start_on_terminal(10, 80);
    ASSERT_TRUE(pty.wait_for_text("C:\\>"));
    pty.send("cls\r" + line + "\r");
    ASSERT_TRUE(pty.wait_for_text("-- More --")) << line;
    ASSERT_TRUE(pty.wait_quiet());
    // The command's row scrolled away: nine lines fill the screen above the prompt.
    EXPECT_EQ(rows(pty)[0], "LINE01") << line << '\n' << pty.screen_text();
    EXPECT_EQ(rows(pty)[8], "LINE09") << line << '\n' << pty.screen_text();
    EXPECT_EQ(rows(pty)[9], "-- More --") << line;

    pty.resize(15, 80);
    pty.send("\x1b[B");  // any key, a sequence too: the next screen, of the new size
    ASSERT_TRUE(pty.wait_for_text("LINE23")) << line << '\n' << pty.screen_text();
    ASSERT_TRUE(pty.wait_quiet());
    EXPECT_FALSE(has_row(pty, "LINE24")) << line << '\n' << pty.screen_text();
    EXPECT_EQ(rows(pty)[14], "-- More --") << line;

    pty.send("\x03");  // Ctrl-C ends it
    ASSERT_TRUE(pty.wait_for_text("^C"));
    pty.send("echo after\r");
    ASSERT_TRUE(pty.wait_for_text("\nafter")) << line << '\n' << pty.screen_text();
    EXPECT_FALSE(has_row(pty, "LINE24")) << line << '\n' << pty.screen_text();
    pty.send("exit\r");
    ASSERT_TRUE(pty.wait_exit());
  }
}

TEST_F(Interpreter, MoreWrapsLongLinesIntoTheScreensRows) {
  std::ofstream(c_ / "long.txt") << std::string(100, 'a') << "\nB\nC\nD\nE\nF\nG\nH\nI\n";
  auto pty = start_on_terminal(6, 40);
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("cls\rmore long.txt\r");
  ASSERT_TRUE(pty.wait_for_text("-- More --"));
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_EQ(rows(pty)[3], "B") << pty.screen_text();  // 100 characters take three rows
  EXPECT_EQ(rows(pty)[4], "C") << pty.screen_text();
  pty.send(" ");
  ASSERT_TRUE(pty.wait_for_text("G"));
  pty.send(" ");
  ASSERT_TRUE(pty.wait_for_text("I"));
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

TEST_F(Interpreter, MoreIntoAFileOrAPipeCopiesTheWholeText) {
  put_lines(c_ / "lines.txt", 40);
  const auto ran = run_lines("more lines.txt > copy.txt\nmore < lines.txt | grep 40\n");
  std::string expected;
  for (int i = 1; i <= 40; ++i)
    expected += "LINE" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  EXPECT_EQ(contents(c_ / "copy.txt"), expected);  // as it is, line ends too
  EXPECT_EQ(ran.out,
            "C:\\>more lines.txt > copy.txt\n"
            "\nC:\\>more < lines.txt | grep 40\n"
            "LINE40\r\n"
            "\nC:\\>\n");
  EXPECT_EQ(ran.err, "");
}

TEST_F(Interpreter, PauseWaitsForOneWholeKey) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("pause\r");
  ASSERT_TRUE(pty.wait_for_text("Press any key to continue . . ."));
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_FALSE(has_row(pty, "C:\\>")) << pty.screen_text();
  pty.send("\x1b[15~");  // F5: its bytes all go with it
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("echo went on\r");
  ASSERT_TRUE(pty.wait_for_text("\nwent on")) << pty.screen_text();
  EXPECT_TRUE(has_row(pty, "C:\\>echo went on")) << pty.screen_text();
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

}  // namespace
