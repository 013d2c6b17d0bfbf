#include "platform/forms/screen/curses_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos/test_support.h"

namespace forms {
namespace {

using dos::test::ScopedEnv;

// A pseudo-terminal of a given size: the terminal's side, and the side that reads what
// was written to it.
class Pty {
 public:
  Pty(unsigned short rows, unsigned short cols) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0) throw std::runtime_error("no pseudo-terminal");
    const winsize size{rows, cols, 0, 0};
    ::ioctl(terminal_, TIOCSWINSZ, &size);
  }
  ~Pty() {
    ::close(terminal_);
    ::close(master_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int terminal() const { return terminal_; }
  // Keys typed: the bytes come in on the terminal's side, where they wait to be read.
  void type(std::string_view bytes) const {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    int waiting = 0;
    for (int tries = 0; tries < 100 && waiting < static_cast<int>(bytes.size()); ++tries) {
      pollfd p{terminal_, POLLIN, 0};
      ::poll(&p, 1, 10);
      ::ioctl(terminal_, FIONREAD, &waiting);
    }
  }
  // Drops what was written to the terminal, so that a writer never waits for room.
  void drain() const {
    char bytes[4096];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) &&
           ::read(master_, bytes, sizeof bytes) > 0) {}
  }
  // Whether anything was written to the terminal.
  bool written() const {
    pollfd p{master_, POLLIN, 0};
    return ::poll(&p, 1, 100) > 0 && (p.revents & POLLIN) != 0;
  }

 private:
  int master_ = -1;
  int terminal_ = -1;
};

TEST(CursesTerminal, ATypeThatCannotPlaceTheCursorIsRefusedBeforeAnythingIsWritten) {
  const ScopedEnv term("TERM", "dumb");
  Pty pty(25, 80);
  CursesTerminal terminal(pty.terminal());
  try {
    terminal.set_up();
    ADD_FAILURE() << "set up on a dumb terminal";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "cannot use the terminal of type dumb: it cannot place the cursor");
  }
  EXPECT_FALSE(terminal.is_up());
  EXPECT_FALSE(pty.written());
}

// Keys waiting at the mark are typed ahead, those typed after it are not, even when both
// wait together when the first is read.
TEST(CursesTerminal, KeysWaitingAtTheMarkAreTypedAhead) {
  const ScopedEnv term("TERM", "xterm-256color");
  Pty pty(25, 80);
  CursesTerminal terminal(pty.terminal());
  terminal.set_up();
  pty.type("ab\x1b[B");
  terminal.mark_typed_ahead();
  pty.type("c\x1b[A");
  const std::pair<Event, bool> expected[] = {
      {KeyEvent{Key::Char, 'a'}, true}, {KeyEvent{Key::Char, 'b'}, true},
      {KeyEvent{Key::Down}, true},      {KeyEvent{Key::Char, 'c'}, false},
      {KeyEvent{Key::Up}, false},
  };
  for (const auto& [event, ahead] : expected) {
    const auto got = terminal.next_event();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, event);
    EXPECT_EQ(terminal.typed_ahead(), ahead);
  }
  terminal.take_down();
}

volatile int deepest = 1 << 30;

// Endless but for `deepest`: uses up the stack.
int recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  return depth < deepest ? recurse(depth + 1) + frame[0] : 0;
}

// How a forked child with the screen up on `pty` ends: the signal that ended it, or its
// exit status + 1000. `before` runs before the terminal is made.
int end_of_child_with_the_screen_up(
    const Pty& pty, const std::function<void()>& then,
    const std::function<void()>& before = [] {}) {
  const pid_t child = ::fork();
  if (child == 0) {
    before();
    CursesTerminal terminal(pty.terminal());
    terminal.set_up();
    then();
    ::_exit(7);
  }
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    pty.drain();
    ::usleep(1000);
  }
  return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
}

// Every signal whose default action ends the process puts the terminal back first, by a
// handler that runs even on a stack used up; the process still ends by that signal. One
// ignored when the program started stays ignored.
TEST(CursesTerminal, EveryEndingSignalPutsTheTerminalBack) {
  const ScopedEnv term("TERM", "xterm-256color");
  struct Case {
    const char* name;
    std::function<void()> then;
    int ends_by;
  };
  const Case cases[] = {
    {"SIGUSR1", [] { ::raise(SIGUSR1); }, SIGUSR1},
    {"SIGALRM", [] { ::raise(SIGALRM); }, SIGALRM},
    {"SIGPIPE", [] { ::raise(SIGPIPE); }, SIGPIPE},
    {"SIGXCPU", [] { ::raise(SIGXCPU); }, SIGXCPU},
    {"a real-time signal", [] { ::raise(SIGRTMIN + 3); }, SIGRTMIN + 3},
    {"abort", [] { std::abort(); }, SIGABRT},
    {"SIGTERM", [] { ::raise(SIGTERM); }, SIGTERM},
#if !defined(__SANITIZE_ADDRESS__)
    {"the stack used up", [] { recurse(0); }, SIGSEGV},
#endif
  };
  const tcflag_t normal = ICANON | ECHO | ISIG;
  for (const auto& c : cases) {
    Pty pty(25, 80);
    EXPECT_EQ(end_of_child_with_the_screen_up(pty, c.then), c.ends_by) << c.name;
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.terminal(), &after), 0);
    EXPECT_EQ(after.c_lflag & normal, normal) << c.name;
  }
  Pty pty(25, 80);
  const int ended = end_of_child_with_the_screen_up(
      pty, [] { ::raise(SIGPIPE); }, [] { ::signal(SIGPIPE, SIG_IGN); });
  EXPECT_EQ(ended, 1007) << "an ignored SIGPIPE ends nothing";
}

bool canonical(int fd) {
  termios mode{};
  return ::tcgetattr(fd, &mode) == 0 && (mode.c_lflag & ICANON) != 0;
}

// Polls `done` for up to five seconds, keeping the terminal's output drained.
bool eventually(const Pty& pty, const std::function<bool()>& done) {
  for (int tries = 0; tries < 5000; ++tries) {
    if (done()) return true;
    pty.drain();
    ::usleep(1000);
  }
  return false;
}

bool stopped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const auto end = text.rfind(')');
  return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'T';
}

// A stop from outside while the user screen waits for its key: the line is in its normal
// mode while the job is stopped, and raw again when it is continued, so that one key
// still ends the wait. The program runs as a job of a shell would: in a process group of
// its own, in the foreground of the terminal's session.
TEST(CursesTerminal, AStopAtTheUserScreenPutsTheLineBackAndTakesItAgain) {
  const ScopedEnv term("TERM", "xterm-256color");
  Pty pty(25, 80);
  int pid_pipe[2];
  ASSERT_EQ(::pipe(pid_pipe), 0);
  const pid_t leader = ::fork();
  if (leader == 0) {
    ::setsid();
    ::ioctl(pty.terminal(), TIOCSCTTY, 0);
    const pid_t job = ::fork();
    if (job == 0) {
      ::setpgid(0, 0);
      ::signal(SIGTTOU, SIG_IGN);
      ::tcsetpgrp(pty.terminal(), ::getpgrp());
      ::signal(SIGTTOU, SIG_DFL);
      CursesTerminal terminal(pty.terminal());
      terminal.set_up();
      const bool shown = terminal.show_user_screen();
      ::_exit(shown && terminal.is_up() ? 0 : 3);
    }
    [[maybe_unused]] const auto n = ::write(pid_pipe[1], &job, sizeof job);
    int status = 0;
    ::waitpid(job, &status, 0);
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
  }
  pid_t job = 0;
  ASSERT_EQ(::read(pid_pipe[0], &job, sizeof job), static_cast<ssize_t>(sizeof job));
  ::close(pid_pipe[0]);
  ::close(pid_pipe[1]);
  // Up, then down for the user screen, then raw for its key.
  ::usleep(200 * 1000);
  ASSERT_TRUE(eventually(pty, [&] { return !canonical(pty.terminal()); }));

  ::kill(job, SIGTSTP);
  ASSERT_TRUE(eventually(pty, [&] { return stopped(job); }));
  EXPECT_TRUE(canonical(pty.terminal())) << "the line is raw while the job is stopped";
  ::kill(job, SIGCONT);
  EXPECT_TRUE(eventually(pty, [&] { return !stopped(job) && !canonical(pty.terminal()); }))
      << "the line is left in its normal mode after the job goes on";
  pty.type("x");
  int status = 0;
  ASSERT_TRUE(eventually(pty, [&] { return ::waitpid(leader, &status, WNOHANG) == leader; }));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A size that curses cannot hold a screen for is a shortage of memory.
TEST(CursesTerminal, ATerminalTooLargeIsOutOfMemory) {
  const ScopedEnv term("TERM", "xterm-256color");
  Pty pty(65535, 65535);
  CursesTerminal terminal(pty.terminal());
  EXPECT_THROW(terminal.set_up(), std::bad_alloc);
  EXPECT_FALSE(terminal.is_up());
}

}  // namespace
}  // namespace forms
