// Ctrl-Z on a pseudo-terminal: under a shell with job control it stops the whole job
// (the launcher, the menu, the interpreter below it) with the terminal in its normal mode,
// and `fg` brings back the same program in the mode it needs; where nothing can stop the
// job (the system is the terminal's first program) it does no harm.
#include <gtest/gtest.h>

#include <functional>

#include "tests/e2e/faults/installed_system.h"

namespace {

using namespace std::chrono_literals;
using faults::InstalledSystem;

constexpr std::string_view ctrl_z = "\x1a";
const std::string shell_prompt = "jobs$ ";
const std::string dos_prompt = "C:\\MENU>";

// An interactive shell with job control, as a user has one on a terminal.
std::unique_ptr<e2e::PtySession> start_shell(const InstalledSystem& system) {
  auto s = system.start({"/bin/bash", "--norc", "--noprofile", "-i"},
                        {"PS1=" + shell_prompt, "HISTFILE=/dev/null"});
  EXPECT_TRUE(s->wait_for_text(shell_prompt)) << s->screen_text();
  return s;
}

// Types `echo one two` and waits for its output on a line of its own: the keys reach the
// program, a line at a time, with the Enter key ending the line.
bool echo_works(e2e::PtySession& s) {
  s.send("echo one two\r");
  return s.wait_for_text("\none two  ", 5s);
}

bool stopped(e2e::PtySession& s) { return s.wait_for_text("Stopped") && s.wait_quiet(); }

// What runs below the menu's "Shell to Dos" when Ctrl-Z comes: the interpreter at its
// prompt, or a program it started, which takes Ctrl-C after fg.
struct BelowTheMenu {
  const char* name;
  std::string command;  // typed at the prompt first, if any
};

void PrintTo(const BelowTheMenu& b, std::ostream* os) { *os << b.name; }

class CtrlZBelowTheMenu : public ::testing::TestWithParam<BelowTheMenu> {};

TEST_P(CtrlZBelowTheMenu, StopsTheJobAndFgBringsBackWhatRan) {
  InstalledSystem system;
  auto s = start_shell(system);
  s->send(e2e::bin("zantor") + "\r");
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  faults::click(*s, faults::command2);  // "Shell to Dos"
  ASSERT_TRUE(s->wait_for_text(dos_prompt) && s->wait_quiet()) << s->screen_text();
  const bool program = !GetParam().command.empty();
  if (program) {
    s->send(GetParam().command + "\r");
    s->wait_quiet();
  }

  s->send(ctrl_z);
  ASSERT_TRUE(stopped(*s)) << s->screen_text();
  EXPECT_TRUE(echo_works(*s)) << s->screen_text();
  s->send("fg\r");
  s->wait_quiet();
  if (program) s->send("\x03");
  EXPECT_TRUE(echo_works(*s)) << s->screen_text();
  EXPECT_EQ(s->screen_text().find(faults::menu_title), std::string::npos) << s->screen_text();

  s->send("exit\r");
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  faults::click(*s, faults::command1);  // Exit
  ASSERT_TRUE(s->wait_for_text(shell_prompt)) << s->screen_text();
  EXPECT_TRUE(echo_works(*s)) << s->screen_text();
}

INSTANTIATE_TEST_SUITE_P(Cases, CtrlZBelowTheMenu,
                         ::testing::Values(BelowTheMenu{"AtTheDosPrompt", ""},
                                           BelowTheMenu{"InAProgram", "sleep 30"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowProgram {
  const char* name;
  std::string program;  // one of the built programs, started from the shell's prompt
  std::string args;
  std::string shown;  // on its screen
  std::function<void(e2e::PtySession&)> end;
};

void close_viewer(e2e::PtySession& s) {
  s.send("\x1b-");  // Alt+-: the control menu
  s.wait_quiet(50ms);
  s.send("c");  // Close
}

void PrintTo(const WindowProgram& p, std::ostream* os) { *os << p.name; }

class CtrlZInAWindowProgram : public ::testing::TestWithParam<WindowProgram> {};

// The screen's raw mode makes Ctrl-Z a key: the program stops its job itself, the
// terminal put back first; `fg` sets the screen up again and draws it.
TEST_P(CtrlZInAWindowProgram, StopsItWithTheTerminalRestoredAndFgRedrawsIt) {
  InstalledSystem system;
  auto s = start_shell(system);
  s->send(e2e::bin(GetParam().program) + GetParam().args + "\r");
  ASSERT_TRUE(s->wait_for_text(GetParam().shown) && s->wait_quiet()) << s->screen_text();

  s->send(ctrl_z);
  ASSERT_TRUE(stopped(*s)) << s->screen_text();
  EXPECT_EQ(s->screen_text().find(GetParam().shown), std::string::npos) << s->screen_text();
  EXPECT_TRUE(echo_works(*s)) << s->screen_text();
  s->send("fg\r");
  EXPECT_TRUE(s->wait_for_text(GetParam().shown) && s->wait_quiet()) << s->screen_text();

  GetParam().end(*s);  // by the keys or the mouse: they reach it again
  ASSERT_TRUE(s->wait_for_text(shell_prompt)) << s->screen_text();
  EXPECT_TRUE(echo_works(*s)) << s->screen_text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CtrlZInAWindowProgram,
    ::testing::Values(WindowProgram{"MenuUnderTheLauncher", "zantor", "", faults::menu_title,
                                    [](e2e::PtySession& s) { faults::click(s, faults::command1); }},
                      WindowProgram{"Viewer", "virk3", " one", faults::viewer_notice,
                                    close_viewer}),
    [](const auto& info) { return std::string(info.param.name); });

// The system as the terminal's first program: its process group has no shell to stop it
// for, and the system drops the stop.
TEST(WithoutJobControl, CtrlZIsHarmlessAtTheDosPromptAndInTheMenu) {
  InstalledSystem system;
  auto s = system.start_zantor();
  s->send(ctrl_z);
  s->wait_quiet();
  faults::click(*s, faults::command2);  // "Shell to Dos": the menu still takes the mouse
  ASSERT_TRUE(s->wait_for_text(dos_prompt) && s->wait_quiet()) << s->screen_text();

  s->send(ctrl_z);
  s->wait_quiet();
  EXPECT_TRUE(echo_works(*s)) << s->screen_text();
  EXPECT_EQ(s->screen_text().find(faults::menu_title), std::string::npos) << s->screen_text();
  s->send("exit\r");
  EXPECT_TRUE(faults::menu_shown(*s)) << s->screen_text();
}

}  // namespace
