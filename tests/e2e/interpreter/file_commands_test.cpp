// COPY, REN, MOVE, TYPE, DIR's switches and PROMPT in the real interpreter: through a pipe,
// and on a pseudo-terminal for what reads the keyboard (COPY CON, DIR /P).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e::interpreter;

TEST_F(Interpreter, FileCommandsGoOnAfterTheirErrors) {
  std::ofstream(c_ / "notes.txt") << "some notes\n";
  const auto ran = run_lines(
      "copy notes.txt d:\\\n"
      "copy notes.txt notes.txt\n"
      "ren d:\\notes.txt *.old\n"
      "ren d:\\missing.txt x\n"
      "move d:\\notes.old c:\\\n"
      "type notes.old notes.txt\n"
      "dir /b /o:-n *.old\n"
      "prompt $n$g\n"
      "echo done\n");
  EXPECT_EQ(ran.out,
            "C:\\>copy notes.txt d:\\\n"
            "        1 file(s) copied\n"
            "\nC:\\>copy notes.txt notes.txt\n"
            "        0 file(s) copied\n"
            "\nC:\\>ren d:\\notes.txt *.old\n"
            "\nC:\\>ren d:\\missing.txt x\n"
            "\nC:\\>move d:\\notes.old c:\\\n"
            "D:\\NOTES.OLD => C:\\NOTES.OLD [ok]\n"
            "\nC:\\>type notes.old notes.txt\n"
            "some notes\nsome notes\n"
            "\nC:\\>dir /b /o:-n *.old\n"
            "NOTES.OLD\n"
            "\nC:\\>prompt $n$g\n"
            "\nC>echo done\ndone\n"
            "\nC>\n");
  EXPECT_EQ(ran.err,
            "File cannot be copied onto itself\n"
            "Duplicate file name or file not found\n");
  EXPECT_EQ(contents(c_ / "notes.old"), "some notes\n");
  EXPECT_FALSE(fs::exists(d_ / "notes.old"));
  EXPECT_EQ(ran.status, 0);
}

TEST_F(Interpreter, ABatchFileCopiesOverAFileWithoutAsking) {
  std::ofstream(c_ / "new.txt") << "new";
  std::ofstream(d_ / "new.txt") << "old";
  std::ofstream(c_ / "over.bat") << "@copy new.txt d:\\\r\n";
  const auto ran = run({"/C", "over"});
  EXPECT_EQ(ran.out, "        1 file(s) copied\n");
  EXPECT_EQ(contents(d_ / "new.txt"), "new");
}

TEST_F(Interpreter, CopyConReadsTheKeyboardUntilCtrlZOrF6) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("copy con typed.txt\r");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("first line\rsecond\x1a\r");  // Ctrl-Z is text here, not the suspend key
  ASSERT_TRUE(pty.wait_for_text("1 file(s) copied"));
  pty.send("copy /y con f6.txt\r");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("by F6\x1b[17~\r");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("exit\r");
  const auto status = pty.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(contents(c_ / "typed.txt"), "first line\nsecond");
  EXPECT_EQ(contents(c_ / "f6.txt"), "by F6");
}

TEST_F(Interpreter, DirPWaitsForOneKeyAfterEachScreen) {
  for (int i = 0; i < 12; ++i) std::ofstream(d_ / ("file" + std::to_string(10 + i)));
  auto pty = start_on_terminal(10, 80);
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("dir /b /p d:\\\r");
  ASSERT_TRUE(pty.wait_for_text("Press any key to continue . . ."));
  EXPECT_FALSE(has_row(pty, "FILE21")) << pty.screen_text();
  pty.send(" ");
  ASSERT_TRUE(pty.wait_for_text("FILE21"));
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

// A signal in the middle of a large COPY: its hidden temporary goes with it, no target is
// made, and Ctrl-C (SIGINT) ends the command as DOS does, without a count and failing.
TEST_F(Interpreter, ASignalDuringACopyLeavesNoTemporary) {
  // Sparse, so that it costs no disk to make; its copy is under way for a while.
  std::filesystem::resize_file((std::ofstream(d_ / "big.bin"), d_ / "big.bin"), 4ull << 30);
  const struct {
    int signal;
    const char* name;
  } cases[] = {{SIGTERM, "TERM"}, {SIGHUP, "HUP"}, {SIGINT, "INT"}};
  for (const auto& c : cases) {
    // The interpreter in the background, signalled once its temporary is there.
    const std::string script =
        std::string("\"$@\" & pid=$!; ") +
        "until ls -A | grep -q '^[.]zantor-[0-9a-f]\\{16\\}$'; do sleep 0.01; done; " + "kill -" +
        c.name + " $pid; wait $pid";
    const auto ran =
        run({"/C", "copy", "d:\\big.bin", "c:\\copy.bin"}, "", {"sh", "-c", script, "sh"});
    EXPECT_EQ(ran.status, 128 + c.signal) << c.name;
    EXPECT_EQ(ran.out.find("copied"), std::string::npos) << c.name << ": " << ran.out;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(c_)) {
      const std::string name = entry.path().filename();
      // A temporary: ".zantor-" and 16 hexadecimal digits (not the drive's own records).
      const bool temporary = name.starts_with(".zantor-") && name.size() == 24 &&
                             name.find_first_not_of("0123456789abcdef", 8) == std::string::npos;
      if (temporary || name == "copy.bin") left.push_back(name);
    }
    EXPECT_TRUE(left.empty()) << c.name << ": " << left.front();
  }
}

}  // namespace
