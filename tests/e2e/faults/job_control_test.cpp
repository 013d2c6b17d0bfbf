// Ctrl-Z on a pseudo-terminal: under a shell with job control it stops the whole job
// (the launcher, the menu, the interpreter below it) with the terminal in its normal mode,
// and `fg` brings back the same program in the mode it needs; where nothing can stop the
// job (the system is the terminal's first program) it does no harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/e2e/faults/installed_system.h"

namespace {

using namespace std::chrono_literals;
using faults::InstalledSystem;

constexpr std::string_view ctrl_z = "\x1a";
const std::string shell_prompt = "jobs$ ";
const std::string dos_prompt = "C:\\MENU>";

// An interactive shell with job control, as a user has one on a terminal.
std::unique_ptr<e2e::PtySession> start_shell(const InstalledSystem& system,
                                             std::vector<std::string> shell = {
                                                 "/bin/bash", "--norc", "--noprofile", "-i"}) {
  auto s = system.start(std::move(shell), {"PS1=" + shell_prompt, "HISTFILE=/dev/null"});
  EXPECT_TRUE(s->wait_for_text(shell_prompt)) << s->screen_text();
  return s;
}

// Types `echo one two` at the interpreter's prompt and waits for its output: the keys
// reach the program, a line at a time, with the Enter key ending the line. The output
// starts a line, or follows a prompt where the keys were typed ahead of it.
bool echo_works(e2e::PtySession& s) {
  s.send("echo one two\r");
  for (int i = 0; i < 50; ++i) {
    s.wait_quiet(100ms);
    const std::string screen = s.screen_text();
    if (screen.find("\none two  ") != std::string::npos ||
        screen.find(dos_prompt + "one two  ") != std::string::npos)
      return true;
  }
  return false;
}

// The same at the shell's prompt, after `first` (a command line that it runs first):
// the quotes keep the echo of the typed line apart from the output.
bool shell_works(e2e::PtySession& s, const std::string& first = "") {
  s.send(first + "echo \"one\"\"two\"\r");
  return s.wait_for_text("onetwo", 5s);
}

// Waits until `text` has left the screen (a program's screen taken down).
bool gone(e2e::PtySession& s, const std::string& text) {
  for (int i = 0; i < 50; ++i) {
    s.wait_quiet(100ms);
    if (s.screen_text().find(text) == std::string::npos) return true;
  }
  return false;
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
  EXPECT_TRUE(shell_works(*s)) << s->screen_text();
  s->send("fg\r");
  s->wait_quiet();
  if (program) s->send("\x03");
  EXPECT_TRUE(echo_works(*s)) << s->screen_text();
  EXPECT_EQ(s->screen_text().find(faults::menu_title), std::string::npos) << s->screen_text();

  s->send("exit\r");
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  faults::click(*s, faults::command1);  // Exit
  ASSERT_TRUE(gone(*s, faults::menu_title)) << s->screen_text();
  EXPECT_TRUE(shell_works(*s)) << s->screen_text();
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
  std::string before = "";  // keys typed before Ctrl-Z: Ctrl-O shows the user screen
};

void close_viewer(e2e::PtySession& s) {
  s.send("\x1b-");  // Alt+-: the control menu
  s.wait_quiet(50ms);
  s.send("c");  // Close
}

void PrintTo(const WindowProgram& p, std::ostream* os) { *os << p.name; }

class CtrlZInAWindowProgram : public ::testing::TestWithParam<WindowProgram> {};

// The screen's raw mode makes Ctrl-Z a key: the program stops its job itself, the
// terminal put back first, its keyboard signals on; `fg` sets the screen up again and
// draws it. The shell is one that keeps the terminal's mode as the job left it.
TEST_P(CtrlZInAWindowProgram, StopsItWithTheTerminalRestoredAndFgRedrawsIt) {
  InstalledSystem system;
  auto s = start_shell(system, {"/bin/dash", "-i"});
  s->send(e2e::bin(GetParam().program) + GetParam().args + "\r");
  ASSERT_TRUE(s->wait_for_text(GetParam().shown) && s->wait_quiet()) << s->screen_text();
  if (!GetParam().before.empty()) {
    s->send(GetParam().before);
    ASSERT_TRUE(gone(*s, GetParam().shown)) << s->screen_text();
  }

  s->send(ctrl_z);
  ASSERT_TRUE(stopped(*s)) << s->screen_text();
  EXPECT_EQ(s->screen_text().find(GetParam().shown), std::string::npos) << s->screen_text();
  // stty: the settings that differ from the usual ones.
  EXPECT_TRUE(shell_works(*s, "stty; ")) << s->screen_text();
  EXPECT_EQ(s->output().find("-isig"), std::string::npos) << s->screen_text();
  s->send("fg\r");
  EXPECT_TRUE(s->wait_for_text(GetParam().shown) && s->wait_quiet()) << s->screen_text();

  GetParam().end(*s);  // by the keys or the mouse: they reach it again
  ASSERT_TRUE(gone(*s, GetParam().shown)) << s->screen_text();
  EXPECT_TRUE(shell_works(*s)) << s->screen_text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CtrlZInAWindowProgram,
    ::testing::Values(WindowProgram{"MenuUnderTheLauncher", "zantor", "", faults::menu_title,
                                    [](e2e::PtySession& s) { faults::click(s, faults::command1); }},
                      WindowProgram{"Viewer", "virk3", " one", faults::viewer_notice, close_viewer},
                      WindowProgram{"AtTheUserScreen", "virk3", " one", faults::viewer_notice,
                                    close_viewer, "\x0f"}),
    [](const auto& info) { return std::string(info.param.name); });

// A command waiting for a key under its question: after Ctrl-Z and fg the shell's lines
// stand where the question was, so it is shown again, and the key still answers it.
struct WaitingCommand {
  const char* name;
  std::string command;
  std::string before;  // typed once it waits, for the question
  std::string question;
  std::string after;  // shown once a key answers it
  std::string answer = "y";
};

void PrintTo(const WaitingCommand& w, std::ostream* os) { *os << w.name; }

class CtrlZAtAQuestion : public ::testing::TestWithParam<WaitingCommand> {};

void put_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST_P(CtrlZAtAQuestion, FgShowsTheQuestionAgain) {
  InstalledSystem system;
  put_file(system.c() / "W.BAT", "@pause\r\n@echo goes on\r\n");
  std::string lines;
  for (int i = 1; i <= 100; ++i) lines += "line " + std::to_string(i) + "\r\n";
  put_file(system.c() / "N.TXT", lines);
  std::filesystem::create_directory(system.c() / "SUB");
  put_file(system.c() / "SUB" / "OLD.TXT", "old");
  auto s = start_shell(system);
  s->send(e2e::bin("command") + "\r");
  ASSERT_TRUE(s->wait_for_text("C:\\>") && s->wait_quiet()) << s->screen_text();
  s->send(GetParam().command + "\r");
  s->wait_quiet();
  s->send(GetParam().before);
  ASSERT_TRUE(s->wait_for_text(GetParam().question) && s->wait_quiet()) << s->screen_text();

  s->send(ctrl_z);
  ASSERT_TRUE(stopped(*s)) << s->screen_text();
  s->send("fg\r");
  s->wait_quiet();
  const std::string screen = s->screen_text();
  const auto fg = screen.rfind("fg");
  ASSERT_NE(fg, std::string::npos) << screen;
  EXPECT_NE(screen.find(GetParam().question, fg), std::string::npos) << screen;
  s->send(GetParam().answer);
  EXPECT_TRUE(s->wait_for_text(GetParam().after)) << s->screen_text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CtrlZAtAQuestion,
    ::testing::Values(
        WaitingCommand{"Pause", "W", "", "Press any key to continue", "goes on"},
        WaitingCommand{"More", "more N.TXT", "", "-- More --", "line 40"},
        WaitingCommand{"TerminateBatchJob", "W", "\x03", "Terminate batch job (Y/N)?", "(Y/N)? y"},
        // Questions answered by a line.
        WaitingCommand{"Overwrite", "copy N.TXT SUB\\OLD.TXT", "",
                       "Overwrite C:\\SUB\\OLD.TXT (Yes/No/All)?", "1 file(s) copied", "y\r"},
        WaitingCommand{"DeleteAll", "del SUB", "", "Are you sure (Y/N)?", "(Y/N)?n", "n\r"},
        WaitingCommand{"Deltree", "deltree SUB", "",
                       "Delete directory \"SUB\" and all its subdirectories? [yn]",
                       "Deleting SUB...", "y\r"}),
    [](const auto& info) { return std::string(info.param.name); });

// SIGTSTP from outside at the prompt (not the key, which the line editor reads): after
// fg the line being typed is shown again under the shell's lines, and still runs.
TEST(StopFromOutside, FgShowsThePromptAndTheLineAgain) {
  InstalledSystem system;
  auto s = start_shell(system);
  s->send(e2e::bin("command") + "\r");
  ASSERT_TRUE(s->wait_for_text("C:\\>") && s->wait_quiet()) << s->screen_text();
  s->send("z:\\bin\\sh -c \"(sleep 1; kill -TSTP $PPID) &\"\r");
  s->wait_quiet();
  s->send("echo one two");
  ASSERT_TRUE(s->wait_for_text("Stopped", 10s)) << s->screen_text();
  s->wait_quiet();
  s->send("fg\r");
  s->wait_quiet();
  const std::string screen = s->screen_text();
  const auto fg = screen.rfind("fg");
  ASSERT_NE(fg, std::string::npos) << screen;
  EXPECT_NE(screen.find("C:\\>echo one two", fg), std::string::npos) << screen;
  s->send("\r");
  EXPECT_TRUE(s->wait_for_text("\none two")) << s->screen_text();
}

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
