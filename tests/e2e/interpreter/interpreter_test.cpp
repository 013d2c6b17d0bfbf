// The real command interpreter: commands, redirection and pipes, the prompt on a terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e::interpreter;

TEST_F(Interpreter, OneCommandCdIsSeenByTheProgramsOfTheSessionStartedLater) {
  // The first program of the session is the interactive interpreter; a second one
  // carries out "cd c:\menu" and ends, as the menu's load has it done.
  const auto ran = run_lines(
      "d:\n"
      "c:\\command.com /C cd c:\\menu\n"
      "cd\n"
      "cd c:\n"
      "c:\n"
      "pwd\n"
      "exit\n");
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out,
            "C:\\>d:\n"
            "\nD:\\>c:\\command.com /C cd c:\\menu\n"
            "\nD:\\>cd\n"
            "D:\\\n"  // the current drive is still D:
            "\nD:\\>cd c:\n"
            "C:\\MENU\n"  // but C:'s directory changed
            "\nD:\\>c:\n"
            "\nC:\\MENU>pwd\n" +
                (c_ / "MENU").string() +
                "\n"  // where programs start
                "\nC:\\MENU>exit\n");
  EXPECT_EQ(ran.status, 0);
}

// A one-command interpreter keeps a new session to itself until it starts a program: the
// changes made before then reach the interpreters it starts.
TEST_F(Interpreter, OneCommandSharesWhatItChangedWithTheProgramsItStarts) {
  std::ofstream(c_ / "GO.BAT") << "@echo off\r\n"
                                  "d:\r\n"
                                  "cd c:\\menu\r\n"
                                  "c:\\command.com /c cd c:\r\n"
                                  "c:\\command.com /c cd\r\n";
  const auto ran = run({"/C", "go"});
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out, "C:\\MENU\nD:\\\n");
  EXPECT_EQ(ran.status, 0);
}

TEST_F(Interpreter, OneCommandRunsAndEnds) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
  };
  const Case cases[] = {
      {{"/C", "ver"}, "ZANTOR Command Interpreter version 1.1\n", "", 0},
      {{"/c", "echo", "a", "", "b"}, "a  b\n", "", 0},  // a run of blanks survives
      {{"/C", "cd", "nowhere"}, "", "Invalid directory\n", 1},
      {{"/C", "nosuchprogram"}, "", "Bad command or file name\n", 1},
      {{"/C", "cd", "c:\\menu"}, "", "", 0},
      {{"/K", "dir"}, "", "Invalid switch - /K\n", 1},
      {{"/P/C", "ver"},
       "ZANTOR Command Interpreter version 1.1\n",
       "",
       0},  // two switches in a word
      {{"c:\\", "/C", "ver"}, "", "Invalid parameter - c:\\\n", 1},
  };
  for (const auto& c : cases) {
    const auto ran = run(c.args);
    EXPECT_EQ(ran.out, c.out) << c.args[1];
    EXPECT_EQ(ran.err, c.err) << c.args[1];
    EXPECT_EQ(ran.status, c.status) << c.args[1];
  }
  const auto usage = run({"/p", "/?"});  // /? after another switch
  EXPECT_TRUE(usage.out.starts_with("Usage: COMMAND [/P] [/C command]\n")) << usage.out;
  EXPECT_EQ(usage.status, 0);
}

TEST_F(Interpreter, OneCommandEndsWithAStatusACallerCanTest) {
  std::ofstream(c_ / "BIN" / "DATA.EXE") << "not a program";  // no execute permission
  std::ofstream(c_ / "ro.txt") << "x";
  fs::permissions(c_ / "ro.txt", fs::perms::owner_read);
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"sh", "-c", "\"exit 7\""}, 7},  // the program's exit status
      {{"sh", "-c", "\"exit 0\""}, 0},
      {{"sh", "-c", "\"kill -TERM $$\""}, 128 + SIGTERM},  // 128 plus the signal's number
      {{"sh", "-c", "\"kill -INT $$\""}, 128 + SIGINT},
      {{"nosuchprogram"}, 1},      // not found
      {{"c:\\bin\\data.exe"}, 1},  // cannot be started
      {{"cd", "nowhere"}, 1},      // an internal command fails
      {{"type", "missing.txt"}, 1},
      {{"del", "*.txt"}, 1},                      // one of them refused
      {{"echo", "x", ">", "nodir\\out.txt"}, 1},  // a redirection fails
      {{"echo", "x", ">", "ro.txt"}, 1},
      {{"sort", "<", "missing.txt"}, 1},
      {{"ver"}, 0},
      {{"echo", "x", "|", "sh", "-c", "\"exit 4\""}, 4},  // a pipe: its last stage's
      {{"sh", "-c", "\"exit 4\"", "|", "sort"}, 0},
      {{"echo", "x", "|", "type", "missing.txt"}, 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"/C"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto ran = run(args);
    std::string line;
    for (const auto& arg : c.args) line += arg + " ";
    EXPECT_EQ(ran.status, c.status) << line << ran.err;
  }
}

TEST_F(Interpreter, FindsProgramsThroughTheDosAndTheHostPath) {
  put_program(c_ / "BIN" / "TOOL.EXE", "echo \"tool:$1:$2\"");
  std::ofstream(c_ / "MENU" / "marker.txt") << "x";
  const auto ran = run_lines(
      "tool a\n"  // not on PATH yet
      "path c:\\bin;z:\\usr\\bin;z:\\bin\n"
      "tool \"one two\" three\n"
      "cd menu\n"
      "ls\n"  // a host command, in the session's directory
      "set greeting=hello\n"
      "env\n");
  EXPECT_NE(ran.out.find("tool:one two:three\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("marker.txt\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("\nGREETING=hello\n"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.err, "Bad command or file name\n");
  EXPECT_EQ(ran.status, 0);
}

// ls names itself in its messages by its argv[0]: the host file, not Z:\USR\BIN\LS.
TEST_F(Interpreter, AHostProgramIsStartedWithItsHostPathAsArgv0) {
  const auto ran = run({"/C", "ls", "NOSUCH.TXT"});
  EXPECT_TRUE(ran.err.starts_with("/")) << ran.err;
  EXPECT_NE(ran.err.find("/ls: cannot access"), std::string::npos) << ran.err;
}

TEST_F(Interpreter, RedirectsAndPipes) {
  const auto ran = run_lines(
      "echo banana> fruit.txt\n"
      "echo apple >>fruit.txt\n"
      "sort < fruit.txt > sorted.txt\n"
      "type fruit.txt | sort | sed s/^/piped:/\n"
      "type < missing.txt\n"
      "ver | sort > ver.txt\n");
  EXPECT_EQ(contents(c_ / "fruit.txt"), "banana\napple\n");
  EXPECT_EQ(contents(c_ / "sorted.txt"), "apple\nbanana\n");
  EXPECT_EQ(contents(c_ / "ver.txt"), "ZANTOR Command Interpreter version 1.1\n");
  EXPECT_EQ(ran.out,
            "C:\\>echo banana> fruit.txt\n"
            "\nC:\\>echo apple >>fruit.txt\n"
            "\nC:\\>sort < fruit.txt > sorted.txt\n"
            "\nC:\\>type fruit.txt | sort | sed s/^/piped:/\n"
            "piped:apple\npiped:banana\n"
            "\nC:\\>type < missing.txt\n"
            "\nC:\\>ver | sort > ver.txt\n"
            "\nC:\\>\n");
  EXPECT_EQ(ran.err, "File not found\n");
}

// "echo y|del *.*": the warning comes before the question, and the answer read from the
// pipe is shown after it; the warning was written after the question.
TEST_F(Interpreter, AnAnswerFromAPipeIsShownAfterItsQuestion) {
  const struct {
    const char* line;
    const char* out;
    bool kept;
  } cases[] = {
      {"echo n|del sub\\*.*", "All files in directory will be deleted!\nAre you sure (Y/N)?n\n",
       true},
      {"echo y|del sub\\*.*", "All files in directory will be deleted!\nAre you sure (Y/N)?y\n",
       false},
  };
  for (const auto& c : cases) {
    fs::create_directories(c_ / "SUB");
    std::ofstream(c_ / "SUB" / "F.TXT") << "f";
    const auto ran = run({"/C", c.line});
    EXPECT_EQ(ran.out, c.out) << c.line;
    EXPECT_EQ(ran.err, "") << c.line;
    EXPECT_EQ(fs::exists(c_ / "SUB" / "F.TXT"), c.kept) << c.line;
  }
}

TEST_F(Interpreter, NamesOutsideAsciiAreTypedAndShownInUtf8) {
  fs::create_directories(c_ / "Café");
  fs::create_directories(c_ / "日本");
  std::ofstream(c_ / "Café" / "naïve.txt") << "x";
  const auto ran = run_lines("cd café\ndir\ncd \\日本\n");
  EXPECT_EQ(ran.err, "");
  EXPECT_NE(ran.out.find("C:\\>cd café\n\nC:\\CAFé>dir\n Volume in drive C has no label\n"),
            std::string::npos)
      << ran.out;
  EXPECT_NE(ran.out.find("\n Directory of C:\\CAFé\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("\nNAïVE.TXT "), std::string::npos) << ran.out;
}

// After a command line has run an empty line comes before the next prompt, and before
// each line a batch file shows; not after an empty line, after CLS, or with ECHO OFF.
TEST_F(Interpreter, AnEmptyLineComesBeforeThePromptAfterACommand) {
  std::ofstream(c_ / "SHOW.BAT") << "echo one\r\n@echo two\r\nrem three\r\n";
  const struct {
    const char* input;
    const char* out;
  } cases[] = {
      {"echo hi\n", "C:\\>echo hi\nhi\n\nC:\\>\n"},
      {"rem quiet\n", "C:\\>rem quiet\n\nC:\\>\n"},
      {"\n  \n", "C:\\>\nC:\\>  \nC:\\>\n"},
      {"echo hi\ncls\n", "C:\\>echo hi\nhi\n\nC:\\>cls\nC:\\>\n"},
      {"echo off\necho hi\necho on\n", "C:\\>echo off\nhi\n\nC:\\>\n"},
      {"show\n", "C:\\>show\n\nC:\\>echo one\none\ntwo\n\nC:\\>rem three\n\nC:\\>\n"},
  };
  for (const auto& c : cases) {
    const auto ran = run_lines(c.input);
    EXPECT_EQ(ran.out, c.out) << c.input;
    EXPECT_EQ(ran.err, "") << c.input;
  }
}

TEST_F(Interpreter, EndOfInputEndsLikeExit) {
  const auto ran = run_lines("echo last line without its end");
  EXPECT_EQ(ran.out, "C:\\>echo last line without its end\nlast line without its end\n\nC:\\>\n");
  EXPECT_EQ(ran.status, 0);
}

TEST_F(Interpreter, OnATerminalCtrlCCancelsTheLineAndClsClears) {
  e2e::PtySession pty({.argv = {e2e::bin("command")},
                       .env = environment(),
                       .unset = {"ZANTOR_SESSION"},
                       .cwd = c_.string()});
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("echo never");
  ASSERT_TRUE(pty.wait_for_text("echo never"));
  pty.send("\x03");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("echo typed\r");
  ASSERT_TRUE(pty.wait_for_text("C:\\>echo typed"));
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_TRUE(has_row(pty, "typed")) << pty.screen_text();
  EXPECT_FALSE(has_row(pty, "never")) << pty.screen_text();

  pty.send("sleep 30\r");  // Ctrl-C ends the program, not the interpreter
  ASSERT_TRUE(wait_for_descendant(pty.pid(), "sleep"));
  pty.send("\x03");
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_TRUE(has_row(pty, "^C")) << pty.screen_text();  // the prompt on a line of its own
  pty.send("cls\r");
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_EQ(rows(pty)[0], "C:\\>") << pty.screen_text();
  EXPECT_FALSE(has_row(pty, "typed")) << pty.screen_text();

  pty.send("exit\r");
  const auto status = pty.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// A host name's control bytes never reach the terminal as they are: TRUENAME shows them
// as '_' there (no screen cleared, no window retitled), and writes them as they are to a
// file.
TEST_F(Interpreter, TruenameKeepsAHostNamesControlBytesOffTheTerminal) {
  const std::string name = "evil\x1b[2J\x1b]0;pwned\x07.txt";
  std::ofstream(c_ / name) << "x";
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("truename evil_[2J_]0;pwned_.txt\r");
  ASSERT_TRUE(pty.wait_for_text("/evil_[2J_]0;pwned_.txt")) << pty.screen_text();
  EXPECT_EQ(pty.output().find(name), std::string::npos);
  pty.send("truename evil_[2J_]0;pwned_.txt > d:\\out.txt\r");
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
  EXPECT_EQ(contents(d_ / "out.txt"), (c_ / name).string() + "\n");
}

}  // namespace
