// The interpreter's terminal when a signal comes at the prompt: put back before the
// signal ends it, and taken again after a stop from outside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace {

using namespace e2e::interpreter;

constexpr tcflag_t line_mode = ICANON | ECHO | ISIG;

// Whether a row below the shell's "fg" ends in `line`: the interpreter has its keys again
// and has shown its line anew.
bool line_shown_again_after_fg(e2e::PtySession& pty, const std::string& line) {
  for (int tries = 0; tries < 100; ++tries) {
    pty.wait_quiet(std::chrono::milliseconds(50));
    const auto shown = rows(pty);
    std::size_t fg = shown.size();
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i] == "$ fg") fg = i;
    for (std::size_t i = fg + 1; i < shown.size(); ++i)
      if (shown[i].ends_with(line)) return true;
  }
  return false;
}

// Every signal whose default action ends the process, a fault among them, ends the
// interpreter at its prompt with the terminal in its line mode again.
TEST_F(Interpreter, AnEndingSignalAtThePromptPutsTheTerminalBack) {
  for (const int signal : {SIGUSR1, SIGALRM, SIGSEGV, SIGABRT, SIGBUS, SIGRTMIN + 2, SIGTERM}) {
    auto pty = start_on_terminal();
    ASSERT_TRUE(pty.wait_for_text("C:\\>") && pty.wait_quiet()) << signal;
    ASSERT_NE(pty.local_modes() & line_mode, line_mode) << "the prompt reads keys one by one";
    pty.kill(signal);
    const auto status = pty.wait_exit();
    ASSERT_TRUE(status.has_value()) << signal;
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << signal;
    EXPECT_EQ(pty.local_modes() & line_mode, line_mode) << signal;
  }
}

// Run from a shell with job control, the interpreter stopped from outside gives the
// terminal back, and after fg reads its keys one by one again: an arrow key moves the
// cursor, the terminal echoes nothing.
TEST_F(Interpreter, AStopFromOutsideGivesTheTerminalBackUntilFg) {
  e2e::PtySession shell({.argv = {"/bin/bash", "--norc", "--noprofile", "-i"},
                         .env = environment(),
                         .unset = {"ZANTOR_SESSION"},
                         .cwd = c_.string()});
  shell.send("PS1='$ '; " + e2e::bin("command") + "\r");
  ASSERT_TRUE(shell.wait_for_text("C:\\>") && shell.wait_quiet()) << shell.screen_text();
  ASSERT_TRUE(wait_for_descendant(shell.pid(), "command"));
  shell.send("echo a");
  ASSERT_TRUE(shell.wait_quiet());
  ASSERT_EQ(std::system(("pkill -TSTP -P " + std::to_string(shell.pid()) + " -x command").c_str()),
            0);
  ASSERT_TRUE(shell.wait_for_text("Stopped")) << shell.screen_text();
  shell.send("fg\r");
  ASSERT_TRUE(line_shown_again_after_fg(shell, "echo a")) << shell.screen_text();
  shell.send("bc\x1b[D\x1b[DX\r");
  ASSERT_TRUE(shell.wait_for_text("aXbc")) << shell.screen_text();
  EXPECT_EQ(shell.screen_text().find("^["), std::string::npos) << shell.screen_text();
  shell.send("exit\r");
  shell.send("exit\r");
  EXPECT_TRUE(shell.wait_exit());
}

}  // namespace
