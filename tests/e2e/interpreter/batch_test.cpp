// Batch files, run by the real interpreter from the fixtures in batch/ copied to the root
// of drive C:.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e::interpreter;
using namespace std::chrono_literals;

class BatchFiles : public Interpreter {
 protected:
  void SetUp() override {
    Interpreter::SetUp();
    for (const auto& entry : fs::directory_iterator(BATCH_FIXTURES))
      fs::copy_file(entry.path(), c_ / entry.path().filename());
    fs::create_directories(c_ / "SUB");
    std::ofstream(c_ / "A.TXT") << "a\n";
    std::ofstream(c_ / "B.TXT") << "b\n";
    std::ofstream(c_ / "SUB" / "C.TXT") << "in sub\n";
  }
};

TEST_F(BatchFiles, RunToTheirEndWithTheStatusOfTheirLastCommand) {
  struct Case {
    std::vector<std::string> line;
    std::string out;
    std::string err;
    int status;
  };
  const Case cases[] = {
      {{"args", "one", "\"two three\"", "four"},
       "0=args 1=one 2=\"two three\" 3=four 9=[]\n"
       "0=one 1=\"two three\" 2=four 3=[]\n"
       "hello, hello, [], 100%\n",
       "",
       0},
      {{"count.bat", "a", "b", "c"}, "item a\nitem b\nitem c\ndone\n", "Label not found\n", 1},
      {{"ifs", "yes"},
       "exist ifs.bat\nexist a wild card\nnot exist missing.txt\nsub is a directory\n"
       "a device in every directory\n"
       "one is yes\none is not no\ntwo is empty\n",
       "",
       0},
      {{"levels", "6"},
       "at least 3\nthe echo left 3\nnot found left 3\na signal is 128 and its number\n"
       "a failed internal command left it\na failed redirection left it\nbelow 4\n",
       "Bad command or file name\nInvalid directory\nPath not found\n",
       6},
      {{"fors", "x", "y"},
       "member one\nmember two\nmember three\nfile A.TXT\nfile B.TXT\nin sub\n"
       "argument x\nargument y\n",
       "FOR cannot be nested\n",
       0},
      {{"caller", "x"}, "caller x\ncalled first\nback in caller\ncalled second\n", "", 0},
      {{"echoes"},
       "\nC:\\>echo shown after the prompt\nshown after the prompt\nwithout the prompt\n"
       "\nC:\\>rem a remark\n\nC:\\>echo off\nafter off\nECHO is off\n\nC:\\>echo\nECHO is on\n",
       "",
       0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"/C"};
    args.insert(args.end(), c.line.begin(), c.line.end());
    const auto ran = run(args);
    EXPECT_EQ(ran.out, c.out) << c.line[0];
    EXPECT_EQ(ran.err, c.err) << c.line[0];
    EXPECT_EQ(ran.status, c.status) << c.line[0];
  }
}

TEST_F(BatchFiles, AreFoundAfterComAndExe) {
  put_program(c_ / "BIN" / "ARGS.EXE", "echo program");
  put_program(c_ / "BIN" / "CALLED.COM", "echo program");
  fs::rename(c_ / "COUNT.BAT", c_ / "BIN" / "COUNT.BAT");
  const auto ran = run_lines(
      "path c:\\bin\n"
      "cd bin\n"
      "args\n"            // .EXE before .BAT
      "called\n"          // .COM before .BAT
      "\\called.bat x\n"  // the name as typed
      "count z\n");       // through PATH
  EXPECT_EQ(ran.out,
            "C:\\>path c:\\bin\n"
            "\nC:\\>cd bin\n"
            "\nC:\\BIN>args\nprogram\n"
            "\nC:\\BIN>called\nprogram\n"
            "\nC:\\BIN>\\called.bat x\n"
            "\nC:\\BIN>echo called x\ncalled x\n"
            "\nC:\\BIN>count z\nitem z\ndone\n"
            "\nC:\\BIN>\n");
  EXPECT_EQ(ran.err, "Label not found\n");
}

TEST_F(BatchFiles, ForAtThePromptTakesOnePercent) {
  const auto ran = run_lines("for %v in (*.txt) do type %v\n");
  EXPECT_EQ(ran.out, "C:\\>for %v in (*.txt) do type %v\na\nb\n\nC:\\>\n");
  EXPECT_EQ(ran.err, "");
}

TEST_F(BatchFiles, AutoexecRunsOnlyWithP) {
  std::ofstream(c_ / "AUTOEXEC.BAT") << "@echo autoexec\n";
  EXPECT_EQ(run({"/C", "echo", "one"}).out, "one\n");
  EXPECT_EQ(run({"/P", "/C", "echo", "one"}).out, "autoexec\none\n");
  EXPECT_EQ(run({}, "exit\n").out, "C:\\>exit\n");
  EXPECT_EQ(run({"/P"}, "exit\n").out, "autoexec\nC:\\>exit\n");
}

// Whether the screen shows the question `times` times, within a few seconds: a key sent
// before it shows could reach the terminal while it still echoes.
bool wait_for_questions(e2e::PtySession& pty, long times) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto screen = rows(pty);
    if (std::count_if(screen.begin(), screen.end(), [](std::string_view row) {
          return row.starts_with("Terminate batch job (Y/N)?");
        }) >= times)
      return true;
    pty.wait_quiet(50ms, 200ms);
  }
  return false;
}

TEST_F(BatchFiles, CtrlCAsksWhetherToEndTheBatchJob) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("stops\r");
  ASSERT_TRUE(wait_for_descendant(pty.pid(), "sleep"));
  pty.send("\x03");  // the program ends; N goes on with the next line
  ASSERT_TRUE(wait_for_questions(pty, 1)) << pty.screen_text();
  pty.send("x");  // any other key is passed over
  pty.send("n");
  ASSERT_TRUE(pty.wait_for_text("after the program"));
  ASSERT_TRUE(wait_for_descendant(pty.pid(), "sleep"));
  pty.send("\x03");  // a pipe's last stage ended by it: the same question
  ASSERT_TRUE(wait_for_questions(pty, 2)) << pty.screen_text();
  pty.send("n");
  ASSERT_TRUE(pty.wait_for_text("after the pipe"));
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("\x03");  // in the endless GOTO loop; Y ends the batch job
  ASSERT_TRUE(wait_for_questions(pty, 3)) << pty.screen_text();
  pty.send("y");
  ASSERT_TRUE(pty.wait_for_text("Terminate batch job (Y/N)? y"));
  ASSERT_TRUE(pty.wait_quiet());
  const auto screen = rows(pty);
  const auto yes = std::find(screen.begin(), screen.end(), "Terminate batch job (Y/N)? y");
  ASSERT_NE(yes, screen.end()) << pty.screen_text();
  EXPECT_EQ(*(yes + 1), "") << pty.screen_text();
  EXPECT_EQ(*(yes + 2), "C:\\>") << pty.screen_text();
  EXPECT_EQ(std::count(screen.begin(), screen.end(), "Terminate batch job (Y/N)? n"), 2)
      << pty.screen_text();
  pty.send("echo at the prompt\r");
  ASSERT_TRUE(pty.wait_for_text("C:\\>echo at the prompt"));
  pty.send("exit\r");
  const auto status = pty.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// A batch loop writing as fast as it can fills the terminal, so that Ctrl-C comes while
// a write waits: the question still shows, and every command prints after the answer.
// QUIET.BAT writes one byte at a time (a line feed, which the terminal makes two), so
// that the signal always finds a write that the full terminal has taken nothing of.
TEST_F(BatchFiles, CtrlCInAFastLoopLeavesTheOutputWorking) {
  std::ofstream(c_ / "QUIET.BAT") << "@echo off\r\n:a\r\necho.\r\ngoto a\r\n";
  std::ofstream(c_ / "LOOP.BAT") << ":a\r\necho.\r\ngoto a\r\n";
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  for (const char* loop : {"quiet", "loop"}) {
    pty.send(std::string(loop) + "\r");
    std::this_thread::sleep_for(500ms);  // nothing read: the terminal's buffer fills
    pty.send("\x03");
    ASSERT_TRUE(wait_for_questions(pty, 1)) << loop << '\n' << pty.screen_text();
    pty.send("y");
    ASSERT_TRUE(pty.wait_for_text("Terminate batch job (Y/N)? y")) << loop;
    ASSERT_TRUE(pty.wait_quiet());
    pty.send("ver\r");
    ASSERT_TRUE(pty.wait_for_text("ZANTOR Command Interpreter version")) << loop;
    pty.send("cls\r");
    ASSERT_TRUE(pty.wait_quiet());
    EXPECT_EQ(rows(pty)[0], "C:\\>") << loop << '\n' << pty.screen_text();
  }
  pty.send("exit\r");
  const auto status = pty.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
