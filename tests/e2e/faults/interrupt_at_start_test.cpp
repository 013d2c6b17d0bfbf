// Ctrl-C typed while the launcher starts a window program, before its screen is up (pasted
// text holding ^C, a key pressed as a program ends): it is a key to the program, never the
// signal that ends it. The start is made long enough to hit: the program's entry on drive
// C: waits a while before it runs the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/e2e/faults/installed_system.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using faults::InstalledSystem;

const std::string starting = "the program starts";

// `entry` (a name in C:\MENU) becomes a script that says it starts, waits, and then runs
// the built program `program`.
void slow_down(const InstalledSystem& system, const std::string& entry,
               const std::string& program) {
  const fs::path path = system.menu() / entry;
  fs::remove(path);
  std::ofstream(path) << "#!/bin/sh\necho '" << starting << "'\nsleep 1\nexec '"
                      << e2e::bin(program) << "' \"$@\"\n";
  fs::permissions(path, fs::perms::owner_all);
}

struct Start {
  const char* name;
  std::string entry;                            // in C:\MENU
  std::string program;                          // the built program behind it
  std::function<void(e2e::PtySession&)> reach;  // from the menu's screen to the start
  std::string shown;
  std::function<void(e2e::PtySession&)> end;  // back to the menu's screen, or out
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

class CtrlCWhileAWindowProgramStarts : public ::testing::TestWithParam<Start> {};

TEST_P(CtrlCWhileAWindowProgramStarts, IsAKeyToIt) {
  InstalledSystem system;
  slow_down(system, GetParam().entry, GetParam().program);
  // Whatever the launcher does with the terminal, it is put back when it ends.
  auto s = system.start({"/bin/sh", "-c", "\"$0\"; echo \"ended: $?\"; stty", e2e::bin("zantor")});
  GetParam().reach(*s);
  ASSERT_TRUE(s->wait_for_text(starting)) << s->screen_text();
  s->send("\x03");
  ASSERT_TRUE(s->wait_for_text(GetParam().shown, 5s) && s->wait_quiet()) << s->screen_text();

  GetParam().end(*s);
  ASSERT_TRUE(s->wait_for_text("ended: 0")) << s->screen_text();
  s->wait_exit();
  EXPECT_EQ(s->output().find("-isig"), std::string::npos) << s->screen_text();
}

void nothing(e2e::PtySession&) {}

void exit_menu(e2e::PtySession& s) {
  ASSERT_TRUE(faults::menu_shown(s)) << s.screen_text();
  faults::click(s, faults::command1);
}

void run_viewer(e2e::PtySession& s) {
  ASSERT_TRUE(faults::menu_shown(s)) << s.screen_text();
  faults::click(s, faults::virk3_choice);
  faults::click(s, faults::command3);
}

void close_viewer_and_exit(e2e::PtySession& s) {
  s.send("\x1b-");  // Alt+-: the control menu
  s.wait_quiet(50ms);
  s.send("c");  // Close
  exit_menu(s);
}

INSTANTIATE_TEST_SUITE_P(Cases, CtrlCWhileAWindowProgramStarts,
                         ::testing::Values(Start{"Menu", "KORVELIN.EXE", "korvelin", nothing,
                                                 faults::menu_title, exit_menu},
                                           Start{"Viewer", "VIRK3.EXE", "virk3", run_viewer,
                                                 faults::viewer_notice, close_viewer_and_exit}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
