// The real programs with their DOS session failing under them: the state file a FIFO, the
// session's directory removed, the standard descriptors closed, an ending signal while a
// program waits for input. None hangs, none writes where it should not, and none leaves a
// session directory behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/test_support.h"
#include "tests/e2e/faults/installed_system.h"

namespace {

namespace fs = std::filesystem;
using faults::InstalledSystem;

// What each program shows once it waits for input, started in drive C:'s root.
struct Waiting {
  const char* program;
  std::string shown;
};
const Waiting menu_waits{"korvelin", faults::menu_title};
const Waiting viewer_waits{"virk3", faults::viewer_notice};
const Waiting prompt_waits{"command", "C:\\>"};
const Waiting launcher_waits{"zantor", faults::menu_title};

class SessionFaults : public ::testing::Test {
 protected:
  InstalledSystem system;

  // Chooses the first run choice, runs it, and waits for the menu to come back.
  void run_the_first_choice(e2e::PtySession& s) {
    faults::click(s, faults::virk1_choice);
    faults::click(s, faults::command3);
    EXPECT_TRUE(faults::menu_shown(s)) << s.screen_text();
    EXPECT_EQ(system.runs(), "\n");
  }
  void exit_the_system(e2e::PtySession& s) {
    faults::click(s, faults::command1);
    EXPECT_EQ(faults::exit_status(s), 0) << s.screen_text();
    EXPECT_TRUE(system.session_directories().empty());
  }
};

// zantor's state file replaced by a FIFO while the menu is shown: nothing opens it in a way
// that blocks, the chosen program runs, and the menu comes back in a session of its own,
// under zantor's lock on drive C:.
TEST_F(SessionFaults, StateFileReplacedByAFifo) {
  auto s = system.start_zantor();
  const auto sessions = system.session_directories();
  ASSERT_EQ(sessions.size(), 1u);
  const fs::path state = sessions.front() / "session";
  ASSERT_TRUE(fs::remove(state));
  ASSERT_EQ(::mkfifo(state.c_str(), 0600), 0);
  run_the_first_choice(*s);
  exit_the_system(*s);
}

// zantor's session directory removed while the menu is shown (a cleaner of temporary
// files): it is laid out again from the state last seen, and the menu comes back in it.
TEST_F(SessionFaults, SessionDirectoryRemovedWhileTheMenuIsShown) {
  auto s = system.start_zantor();
  const auto sessions = system.session_directories();
  ASSERT_EQ(sessions.size(), 1u);
  fs::remove_all(sessions.front());
  run_the_first_choice(*s);
  EXPECT_EQ(system.session_directories(), sessions);
  exit_the_system(*s);
}

class SessionNamingAFifo : public SessionFaults, public ::testing::WithParamInterface<Waiting> {};

// ZANTOR_SESSION naming a FIFO: the program starts a session of its own at once.
TEST_P(SessionNamingAFifo, StartsASessionOfItsOwn) {
  const fs::path fifo = system.root() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto s = system.start({e2e::bin(GetParam().program)}, {"ZANTOR_SESSION=" + fifo.native()});
  EXPECT_TRUE(s->wait_for_text(GetParam().shown)) << s->screen_text();
  EXPECT_EQ(system.session_directories().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Programs, SessionNamingAFifo,
                         ::testing::Values(menu_waits, viewer_waits, prompt_waits),
                         [](const auto& info) { return std::string(info.param.program); });

// The descriptors 0, 1 and 2 of a process as the host names them ("/dev/null",
// "/dev/pts/3"), or "closed".
std::string standard_descriptors(pid_t pid) {
  std::string names;
  for (int fd = 0; fd <= 2; ++fd) {
    std::error_code ec;
    const auto name =
        fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), ec);
    names += (fd > 0 ? " " : "") + (ec ? std::string("closed") : name.native());
  }
  return names;
}

// A program started with its standard descriptors closed.
std::vector<std::string> with_closed_descriptors(std::vector<std::string> argv) {
  argv.insert(argv.begin(), {"/bin/sh", "-c", "exec 0<&- 1>&- 2>&- \"$0\" \"$@\""});
  return argv;
}

class ClosedDescriptors : public SessionFaults, public ::testing::WithParamInterface<Waiting> {};

// Started with descriptors 0, 1 and 2 closed, the program has them open on /dev/null while
// it waits, so that nothing it opened took their place (zantor's are looked at while its
// menu is shown).
TEST_P(ClosedDescriptors, AreOpenOnDevNullWhileTheProgramWaits) {
  auto s = system.start(with_closed_descriptors({e2e::bin(GetParam().program)}));
  ASSERT_TRUE(s->wait_for_text(GetParam().shown) && s->wait_quiet()) << s->screen_text();
  EXPECT_EQ(standard_descriptors(s->pid()), "/dev/null /dev/null /dev/null");
}

INSTANTIATE_TEST_SUITE_P(Programs, ClosedDescriptors,
                         ::testing::Values(launcher_waits, menu_waits, viewer_waits),
                         [](const auto& info) { return std::string(info.param.program); });

// The interpreter started so hands /dev/null on to the program it runs, which notes what
// its descriptors are.
TEST_F(SessionFaults, ClosedDescriptorsOfTheInterpreterReachItsProgramAsDevNull) {
  const fs::path noted = system.root() / "descriptors";
  const fs::path probe = system.c() / "FDS.EXE";
  std::ofstream(probe) << "#!/bin/sh\n"
                       << "for fd in 0 1 2; do\n"
                       << "  names=\"$names $(readlink /proc/$$/fd/$fd || echo closed)\"\n"
                       << "done\n"
                       << "echo $names > '" << noted.native() << "'\n";
  fs::permissions(probe, fs::perms::owner_all);
  auto s = system.start(with_closed_descriptors({e2e::bin("command"), "/C", "C:\\FDS.EXE"}));
  EXPECT_EQ(faults::exit_status(*s), 0) << s->screen_text();
  EXPECT_EQ(dos::test::file_content(noted), "/dev/null /dev/null /dev/null\n");
}

struct EndingCase {
  Waiting waiting;
  int signal;
};

class EndedWhileWaiting : public SessionFaults, public ::testing::WithParamInterface<EndingCase> {};

// A program that started a session of its own, ended by SIGTERM or SIGHUP while it waits
// for input, ends by that signal and leaves no session directory behind.
TEST_P(EndedWhileWaiting, LeavesNoSessionBehind) {
  const auto& [waiting, signal] = GetParam();
  auto s = system.start({e2e::bin(waiting.program)});
  ASSERT_TRUE(s->wait_for_text(waiting.shown) && s->wait_quiet()) << s->screen_text();
  ASSERT_EQ(system.session_directories().size(), 1u);
  s->kill(signal);
  const auto status = s->wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << *status;
  EXPECT_TRUE(system.session_directories().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, EndedWhileWaiting,
    ::testing::Values(EndingCase{menu_waits, SIGTERM}, EndingCase{menu_waits, SIGHUP},
                      EndingCase{viewer_waits, SIGTERM}, EndingCase{viewer_waits, SIGHUP},
                      EndingCase{prompt_waits, SIGTERM}, EndingCase{prompt_waits, SIGHUP}),
    [](const auto& info) {
      return std::string(info.param.waiting.program) +
             (info.param.signal == SIGTERM ? "Term" : "Hup");
    });

}  // namespace
