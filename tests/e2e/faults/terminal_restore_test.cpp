// The menu and the viewer on a pseudo-terminal, ended every way a program can end: the
// terminal is left as it was found (the main screen, the cursor shown, mouse reporting,
// bracketed paste and keypad transmit mode off, the line discipline's normal mode), and
// whoever waits for the program sees how it ended.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/e2e/faults/installed_system.h"
#include "tests/e2e/faults/terminal_modes.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using faults::InstalledSystem;

const std::string term = "xterm-256color";

// The program's terminal, held open from this side: its modes stay readable after the
// program has ended.
class TerminalOf {
 public:
  explicit TerminalOf(pid_t pid)
      : fd_(::open(("/proc/" + std::to_string(pid) + "/fd/0").c_str(),
                   O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
  ~TerminalOf() {
    if (fd_ >= 0) ::close(fd_);
  }
  TerminalOf(const TerminalOf&) = delete;
  TerminalOf& operator=(const TerminalOf&) = delete;

  std::optional<termios> modes() const {
    termios t{};
    if (fd_ < 0 || ::tcgetattr(fd_, &t) != 0) return std::nullopt;
    return t;
  }
  // A new size, as a terminal emulator sets it: the program hears of it by SIGWINCH.
  void set_size(unsigned short rows, unsigned short cols) const {
    const winsize ws{rows, cols, 0, 0};
    ::ioctl(fd_, TIOCSWINSZ, &ws);
  }

 private:
  int fd_;
};

// The process below `pid`, the one below that, and so on, as they are now.
std::vector<pid_t> chain_below(pid_t pid) {
  std::vector<pid_t> chain;
  for (pid_t at = pid;;) {
    const std::string task = std::to_string(at);
    std::ifstream children(fs::path("/proc") / task / "task" / task / "children");
    if (!(children >> at)) return chain;
    chain.push_back(at);
  }
}

long vm_size_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmSize:")) return std::stol(line.substr(7));
  }
  return 0;
}

// How each program is started, ended normally and made to fail.
struct Program {
  const char* name;
  std::function<std::unique_ptr<e2e::PtySession>(const InstalledSystem&)> start;
  std::function<void(e2e::PtySession&, const TerminalOf&)> end_normally;
  std::function<void(e2e::PtySession&, const TerminalOf&)> fail;
  std::string error_text;
};

const Program menu{
    "Menu",
    [](const InstalledSystem& system) {
      // D: stands for a directory that is not there: choosing it is a run-time error.
      auto s = system.start({e2e::bin("korvelin")},
                            {"ZANTOR_DRIVES=C=" + system.c().string() +
                             ";D=" + (system.root() / "gone").string() + ";Z=/"});
      EXPECT_TRUE(faults::menu_shown(*s)) << s->screen_text();
      return s;
    },
    [](e2e::PtySession& s, const TerminalOf&) { faults::click(s, faults::command1); },
    [](e2e::PtySession& s, const TerminalOf&) { s.send("d"); },  // Drive1 has the focus
    "Device unavailable",
};

// The viewer's one run-time error: memory running out. Its address space is limited to a
// little above what it uses, and the terminal grows to 10,000 by 10,000 cells.
const Program viewer{
    "Viewer",
    [](const InstalledSystem& system) {
      auto s = system.start({e2e::bin("virk3"), "one"});
      EXPECT_TRUE(s->wait_for_text(faults::viewer_notice) && s->wait_quiet()) << s->screen_text();
      return s;
    },
    [](e2e::PtySession& s, const TerminalOf&) {
      s.send("\x1b-");  // Alt+-: the control menu
      s.wait_quiet(50ms);
      s.send("c");  // Close
    },
    [](e2e::PtySession& s, const TerminalOf& terminal) {
      const rlim_t limit = static_cast<rlim_t>(vm_size_kb(s.pid()) + 32 * 1024) * 1024;
      const rlimit address_space{limit, limit};
      ASSERT_EQ(::prlimit(s.pid(), RLIMIT_AS, &address_space, nullptr), 0);
      terminal.set_size(10000, 10000);
    },
    "Out of memory",
};

enum class End { normal, run_time_error, signal };

struct Ending {
  const char* name;
  End end;
  int signal = 0;
};

const Ending endings[] = {
    {"NormalEnd", End::normal},        {"RunTimeError", End::run_time_error},
    {"Sigterm", End::signal, SIGTERM}, {"Sighup", End::signal, SIGHUP},
    {"Sigint", End::signal, SIGINT},   {"Sigquit", End::signal, SIGQUIT},
    {"Sigsegv", End::signal, SIGSEGV}, {"Sigabrt", End::signal, SIGABRT},
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

std::string lines(const std::vector<std::string>& items) {
  std::ostringstream out;
  for (const auto& item : items) out << "  " << item << '\n';
  return out.str();
}

// What the terminal was left in, after everything the program sent.
void expect_terminal_restored(const e2e::PtySession& s, const TerminalOf& terminal) {
  const auto left_on =
      faults::modes_left_on(faults::modes_set_by(s.output()), faults::normal_modes(term));
  EXPECT_TRUE(left_on.empty()) << lines(left_on);
  const auto modes = terminal.modes();
  ASSERT_TRUE(modes);
  const auto changed = faults::line_modes_changed(*modes, faults::new_terminal_modes());
  EXPECT_TRUE(changed.empty()) << lines(changed);
}

class TerminalRestored : public ::testing::TestWithParam<std::tuple<Program, Ending>> {
 protected:
  TerminalRestored() {
    const rlimit no_core{0, 0};  // the crash signals: no core files
    ::setrlimit(RLIMIT_CORE, &no_core);
  }
  InstalledSystem system;
};

TEST_P(TerminalRestored, AndTheWaitingParentSeesHowTheProgramEnded) {
  const auto& [program, ending] = GetParam();
  auto s = program.start(system);
  const TerminalOf terminal(s->pid());
  ASSERT_TRUE(terminal.modes());
  // The forms screen is up: raw mode, the mouse, the other screen.
  EXPECT_FALSE(faults::line_modes_changed(*terminal.modes(), faults::new_terminal_modes()).empty());
  switch (ending.end) {
    case End::normal:
      program.end_normally(*s, terminal);
      EXPECT_EQ(faults::exit_status(*s), 0);
      break;
    case End::run_time_error:
      program.fail(*s, terminal);
      EXPECT_EQ(faults::exit_status(*s), 1);
      EXPECT_TRUE(s->wait_for_text(program.error_text, 1s)) << s->screen_text();
      // The report comes after the screen has been taken down.
      EXPECT_GT(s->output().rfind(program.error_text), s->output().rfind("\x1b[?1049l"));
      break;
    case End::signal: {
      s->kill(ending.signal);
      const auto status = s->wait_exit();
      ASSERT_TRUE(status) << "still running";
      ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
      EXPECT_EQ(WTERMSIG(*status), ending.signal);
      break;
    }
  }
  ASSERT_TRUE(s->wait_exit(0ms)) << "still running";
  expect_terminal_restored(*s, terminal);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalRestored,
                         ::testing::Combine(::testing::Values(menu, viewer),
                                            ::testing::ValuesIn(endings)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

// The launcher as the waiting parent: a menu ended by a signal is reported and ends the
// loop; a chosen program ended by one is not, and the menu comes back. The terminal is
// left as it was found either way.
TEST(TerminalRestoredUnderTheLauncher, MenuOrProgramEndedBySigterm) {
  InstalledSystem system;
  auto s = system.start_zantor();
  const TerminalOf terminal(s->pid());
  faults::click(*s, faults::virk3_choice);
  faults::click(*s, faults::command3);
  ASSERT_TRUE(s->wait_for_text(faults::viewer_notice)) << s->screen_text();
  const auto viewer = chain_below(s->pid());
  ASSERT_EQ(viewer.size(), 1u);
  ASSERT_EQ(::kill(viewer.front(), SIGTERM), 0);
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  const auto menu = chain_below(s->pid());
  ASSERT_EQ(menu.size(), 1u);
  ASSERT_EQ(::kill(menu.front(), SIGTERM), 0);
  EXPECT_EQ(faults::exit_status(*s), 1);
  EXPECT_NE(s->screen_text().find(
                "zantor: the menu C:\\menu\\korvelin.EXE was ended by signal 15 (Terminated)"),
            std::string::npos)
      << s->screen_text();
  expect_terminal_restored(*s, terminal);
}

enum class Running { menu, viewer, prompt };

struct LauncherEnding {
  const char* name;
  int signal;
  Running running;
};

class LauncherEndedBySignal : public ::testing::TestWithParam<LauncherEnding> {};

// zantor started from a shell, as a user starts it, and ended by a signal from outside:
// what it waits for ends too (and what that waits for: the interpreter of "Shell to Dos")
// and puts the terminal back, and then zantor ends by that same signal, its session's
// private directory removed.
TEST_P(LauncherEndedBySignal, EndsWhatItWaitsForThenItself) {
  InstalledSystem system;
  auto s = system.start(
      {"/bin/sh", "-c", "\"$0\"; echo \"ended: $?\"; exec sleep 60", e2e::bin("zantor")});
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  const TerminalOf terminal(s->pid());
  if (GetParam().running == Running::viewer) {
    faults::click(*s, faults::virk3_choice);
    faults::click(*s, faults::command3);
    ASSERT_TRUE(s->wait_for_text(faults::viewer_notice)) << s->screen_text();
  } else if (GetParam().running == Running::prompt) {
    faults::click(*s, faults::command2);  // "Shell to Dos"
    ASSERT_TRUE(s->wait_for_text("C:\\MENU>")) << s->screen_text();
  }
  // zantor, the menu or the viewer, and at the prompt the interpreter below the menu.
  const auto chain = chain_below(s->pid());
  ASSERT_EQ(chain.size(), GetParam().running == Running::prompt ? 3u : 2u);
  ASSERT_EQ(::kill(chain.front(), GetParam().signal), 0);
  EXPECT_TRUE(s->wait_for_text("ended: " + std::to_string(128 + GetParam().signal)))
      << s->screen_text();
  for (const pid_t below : chain)
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(below))) << below << " still runs";
  EXPECT_TRUE(system.session_directories().empty());
  expect_terminal_restored(*s, terminal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherEndedBySignal,
    ::testing::Values(LauncherEnding{"SigtermInTheMenu", SIGTERM, Running::menu},
                      LauncherEnding{"SighupInTheMenu", SIGHUP, Running::menu},
                      LauncherEnding{"SigtermInTheViewer", SIGTERM, Running::viewer},
                      LauncherEnding{"SigtermAtThePrompt", SIGTERM, Running::prompt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
