// DOS's external commands in C:\DOS as the interpreter finds them: CHOICE on a terminal in
// a menu batch file, FIND and SORT in pipes, and the host's own commands for host scripts.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace e2e::interpreter {
namespace {

using namespace std::chrono_literals;

class DosCommands : public Interpreter {};

// CHOICE, then IF ERRORLEVEL from the highest down, as menu batch files are written.
constexpr const char* menu_batch =
    "@echo off\r\n"
    ":ask\r\n"
    "choice /c:abq \"Pick \"\r\n"
    "if errorlevel 3 goto quit\r\n"
    "if errorlevel 2 goto b\r\n"
    "if errorlevel 1 goto a\r\n"
    "echo none chosen\r\n"
    "goto ask\r\n"
    ":a\r\n"
    "echo picked a\r\n"
    "goto ask\r\n"
    ":b\r\n"
    "echo picked b\r\n"
    "goto ask\r\n"
    ":quit\r\n"
    "echo bye\r\n";

TEST_F(DosCommands, AMenuBatchFileAsksWithChoiceOnTheTerminal) {
  std::ofstream(c_ / "PICK.BAT") << menu_batch;
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("pick\r");
  ASSERT_TRUE(pty.wait_for_text("Pick [A,B,Q]?")) << pty.screen_text();
  pty.send("x");  // not a key: the bell, and CHOICE still waits
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_NE(pty.output().find("Pick [A,B,Q]?\a"), std::string::npos) << pty.output();
  pty.send("b");
  ASSERT_TRUE(pty.wait_for_text("picked b")) << pty.screen_text();
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("A");  // either case
  ASSERT_TRUE(pty.wait_for_text("picked a")) << pty.screen_text();
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("\x03");  // Ctrl-C: the batch job's question; after N, ERRORLEVEL 0
  ASSERT_TRUE(pty.wait_for_text("Terminate batch job (Y/N)?")) << pty.screen_text();
  pty.send("n");
  ASSERT_TRUE(pty.wait_for_text("none chosen")) << pty.screen_text();
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("q");
  ASSERT_TRUE(pty.wait_for_text("bye")) << pty.screen_text();
  EXPECT_NE(pty.screen_text().find("Pick [A,B,Q]?B"), std::string::npos) << pty.screen_text();
  EXPECT_NE(pty.screen_text().find("Pick [A,B,Q]?^C"), std::string::npos) << pty.screen_text();

  // The time-out takes the default; the line editor reads keys again afterwards.
  pty.send("choice /c:yn /t:n,01 Wait\r");
  ASSERT_TRUE(pty.wait_for_text("Wait[Y,N]?N", 5s)) << pty.screen_text();
  pty.send("if errorlevel 2 echo took the default\r");
  ASSERT_TRUE(pty.wait_for_text("took the default")) << pty.screen_text();
  pty.send("exit\r");
  const auto status = pty.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

TEST_F(DosCommands, FindAndSortAreDossWhileHostScriptsGetTheHostsOwn) {
  put_program(c_ / "HOSTS.EXE", "printf 'b\\na\\n' | sort -r; find . -maxdepth 0");
  std::ofstream(c_ / "list.txt") << "pear\r\nApple\r\nbanana\r\n";
  const auto ran = run_lines(
      "dir | find \"free\"\n"
      "sort < list.txt\n"
      "find /c \"an\" list.txt\n"
      "hosts\n"
      "echo x | choice /c:xy\n"
      "if errorlevel 2 echo wrong\n"
      "if errorlevel 1 echo right\n");
  EXPECT_NE(ran.out.find("bytes free\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("Apple\r\nbanana\r\npear\r\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("---------- LIST.TXT: 1\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("b\na\n.\n"), std::string::npos) << ran.out;  // the host's sort, find
  EXPECT_NE(ran.out.find("[X,Y]?X\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("\nright\n"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.out.find("\nwrong\n"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.err, "");
}

// "/?" among other words asks for the usage, as DOS's own commands take it; nothing is run.
TEST_F(DosCommands, SlashQuestionAnywhereAsksForTheUsage) {
  std::ofstream(c_ / "list.txt") << "b\r\na\r\n";
  const auto ran = run_lines(
      "find /c \"a\" list.txt /?\n"
      "sort /r /? < list.txt\n"
      "xcopy list.txt copy.txt /?\n"
      "deltree /y/? list.txt\n");
  for (const char* usage : {"Usage: FIND ", "Usage: SORT ", "Usage: XCOPY ", "Usage: DELTREE "})
    EXPECT_NE(ran.out.find(usage), std::string::npos) << usage << "\n" << ran.out;
  EXPECT_EQ(ran.out.find("LIST.TXT"), std::string::npos) << ran.out;
  EXPECT_TRUE(std::filesystem::exists(c_ / "list.txt"));
  EXPECT_FALSE(std::filesystem::exists(c_ / "copy.txt"));
  EXPECT_EQ(ran.err, "");
}

}  // namespace
}  // namespace e2e::interpreter
