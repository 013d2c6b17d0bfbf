#include "platform/forms/screen/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dos/cp437_text.h"
#include "platform/dos/ending_signals.h"
#include "platform/dos/job_control.h"
#include "platform/dos/session_removed_at_signal.h"
#include "platform/dos/terminal_mode.h"
#include "platform/forms/input/input_decoder.h"
#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/screen/double_click.h"
#include "platform/forms/screen/frame_writer.h"
#include "platform/forms/screen/screen.h"
#include "platform/forms/screen/terminal_type.h"
#include "platform/forms/screen/terminfo_codes.h"

// Last: curses defines macros (hline, vline) that clash with the names of Screen.
#include <curses.h>

namespace forms {
namespace {

constexpr int escape_delay_ms = 50;  // a lone ESC is the Esc key after this long
constexpr std::string_view mouse_on = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view mouse_off = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
constexpr std::string_view paste_on = "\x1b[?2004h";
constexpr std::string_view paste_off = "\x1b[?2004l";

// What a signal handler needs to put the terminal back: only async-signal-safe calls.
struct Restore {
  volatile std::sig_atomic_t up = 0;
  volatile std::sig_atomic_t continued = 0;  // stopped while up: to be set up again
  volatile std::sig_atomic_t line_raw = 0;   // the user screen waits for its key
  int fd = -1;
  termios shell_mode{};
  // For a shell taking the terminal over from a stopped job: as found, but with the
  // keyboard's signals on, which a window program may have been started without.
  termios stopped_mode{};
  termios key_mode{};  // the user screen's, while it waits for its key
  char bytes[512] = {};
  std::size_t length = 0;
};
Restore restore;  // the one terminal of the process
// A byte in it wakes the event loop: the terminal was resized or the process continued.
int wake_pipe[2] = {-1, -1};

void put_terminal_back(const termios& mode) {
  if (restore.line_raw) {
    restore.line_raw = 0;
    ::tcsetattr(restore.fd, TCSADRAIN, &mode);
  }
  if (!restore.up) return;
  restore.up = 0;
  std::size_t done = 0;
  while (done < restore.length) {
    const ssize_t n = ::write(restore.fd, restore.bytes + done, restore.length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::tcsetattr(restore.fd, TCSADRAIN, &mode);
}

void wake_event_loop() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &byte, 1);
}

// On the alternate stack, so that it runs however the process ends; only writes of the
// bytes kept ready and tcsetattr, then the session's files go.
extern "C" void on_ending_signal(int sig) {
  const int saved = errno;
  put_terminal_back(restore.shell_mode);
  dos::remove_session_directory_at_signal();
  // The handler was reset on entry (SA_RESETHAND): the signal now ends the program.
  std::signal(sig, SIG_DFL);
  ::raise(sig);
  errno = saved;
}

// SIGTSTP, from the program itself (the raw mode makes Ctrl-Z a key) or from outside:
// with the screen up, the terminal is put back first, unless a shell has taken it over
// already; then the process stops as it would without a handler, and once it is
// continued (or where the system drops the stop) the event loop sets the screen up again.
// curses' own handler would set its screen up on continue even when it had been taken
// down for a child that now has the terminal.
extern "C" void on_stop(int sig) {
  const int saved = errno;
  const bool was_up = restore.up;
  // The user screen waiting for its key: the line in its normal mode while stopped, and
  // raw again once continued, for the shell may have set its own meanwhile.
  const bool was_raw = restore.line_raw;
  if (::tcgetpgrp(restore.fd) == ::getpgrp()) {
    if (was_up)
      put_terminal_back(restore.stopped_mode);
    else if (was_raw)
      ::tcsetattr(restore.fd, TCSADRAIN, &restore.stopped_mode);
  }
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  ::sigaction(sig, &stop, &mine);
  ::raise(sig);  // pending while the handler blocks it
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);  // stopped here until continued
  ::sigaction(sig, &mine, nullptr);
  if (was_raw) ::tcsetattr(restore.fd, TCSANOW, &restore.key_mode);
  if (was_up) {
    restore.continued = 1;
    wake_event_loop();
  }
  errno = saved;
}

extern "C" void on_winch(int) {
  const int saved = errno;
  wake_event_loop();
  errno = saved;
}

extern "C" void put_terminal_back_at_exit() { put_terminal_back(restore.shell_mode); }

// The key the terminal stops the job by in its normal mode (Ctrl-Z unless changed), as
// the raw mode delivers it: a Ctrl and letter key, if it is one.
std::optional<KeyEvent> suspend_key(const termios& mode) {
  const cc_t c = mode.c_cc[VSUSP];
  if (c < 1 || c > 26) return std::nullopt;
  return ctrl_key(static_cast<std::uint8_t>('a' + c - 1));
}

void install(int sig, void (*handler)(int), int flags, struct sigaction& old) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, &old);
}

// One key on `fd` in its normal mode, read with the line raw (no echo, no signal keys) and
// put back after: the first byte and whatever else of its sequence follows at once.
// Whether that key was the terminal's suspend key.
bool wait_for_any_key(int fd) {
  termios normal{};
  if (::tcgetattr(fd, &normal) != 0) return false;
  termios raw = normal;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  restore.key_mode = raw;
  std::atomic_signal_fence(std::memory_order_seq_cst);  // set before the handler may use it
  restore.line_raw = 1;
  ::tcsetattr(fd, TCSANOW, &raw);
  pollfd in{fd, POLLIN, 0};
  int timeout = -1;  // the first byte may take as long as the user likes
  char bytes[64];
  bool suspend = false;
  while (true) {
    const int ready = ::poll(&in, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;  // a resize is seen once the screen is back
    const ssize_t got = ready > 0 ? ::read(fd, bytes, sizeof bytes) : 0;
    if (got <= 0) break;
    if (timeout < 0)
      suspend = got == 1 && normal.c_cc[VSUSP] != _POSIX_VDISABLE &&
                static_cast<cc_t>(bytes[0]) == normal.c_cc[VSUSP];
    timeout = escape_delay_ms;
  }
  restore.line_raw = 0;
  ::tcsetattr(fd, TCSANOW, &normal);
  return suspend;
}

int open_terminal(int fd) {
  if (fd >= 0) return fd;
  const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0)
    throw std::runtime_error(std::string("no terminal: /dev/tty: ") + std::strerror(errno));
  return tty;
}

// The terminal's mode while the forms screen is up: raw keys (no signals, no flow control,
// no line editing), no echo, no line-end translation either way.
termios forms_mode(termios mode) {
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO);
  mode.c_lflag |= NOFLSH;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR);
  mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

struct CursesTerminal::State {
  int fd = -1;
  bool own_fd = false;
  bool type_set_up = false;  // the description the terminal library read
  bool up = false;
  bool utf8 = false;
  bool mouse = false;
  dos::AlternateSignalStack signal_stack;
  std::vector<struct sigaction> old_actions;
  struct sigaction old_winch {};
  struct sigaction old_stop {};
  std::optional<KeyEvent> suspend;

  Size size;  // the terminal's, as last asked
  std::optional<FrameWriter> writer;
  std::string entering;  // what puts the terminal into the forms screen's mode
  std::string alternate_screen;
  std::string pending;  // what the next write sends

  InputDecoder::Options keys;  // what the decoder of each set-up knows, from the type
  InputDecoder decoder;
  DoubleClickDetector clicks;
  // Bytes fed to the decoder so far; those up to `typed_ahead_until` were waiting at the
  // mark. `fed_at_event` is the count when the last event was handed out.
  std::uint64_t fed = 0;
  std::uint64_t typed_ahead_until = 0;
  std::uint64_t fed_at_event = 0;

  // The locale (whether the terminal speaks UTF-8) and the type: read while the load's
  // command runs, else at the first set-up.
  bool locale_read = false;
  void read_locale();
  void read_type();
  void flush() {
    std::string_view bytes = pending;
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    pending.clear();
  }
};

void CursesTerminal::State::read_locale() {
  if (locale_read) return;
  std::setlocale(LC_CTYPE, "");
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  locale_read = true;
}

// The terminal database is read once, by the terminal library: the type's judgement and
// every capability come from that one reading, which the program may have made already.
void CursesTerminal::State::read_type() {
  read_locale();
  if (const auto problem = set_up_usable_terminal_type(std::getenv("TERM"), fd))
    throw std::runtime_error(*problem);
  type_set_up = true;
  mouse = !terminfo_string("kmous").empty();
  keys = {utf8, terminfo_keys()};
  writer.emplace(terminfo_codes(), utf8);
  alternate_screen = terminfo_string("smcup");
  const std::string enter_line_drawing = terminfo_string("enacs");
  entering =
      alternate_screen + terminfo_string("smkx") + terminfo_string("smm") + enter_line_drawing;
  if (mouse) entering.append(mouse_on).append(paste_on);

  std::string bytes;
  if (mouse) bytes.append(mouse_off).append(paste_off);
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) bytes += terminfo_string(cap);
  restore.length = std::min(bytes.size(), sizeof restore.bytes);
  std::memcpy(restore.bytes, bytes.data(), restore.length);
}

CursesTerminal::CursesTerminal(int fd) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.own_fd = fd < 0;
  s.fd = open_terminal(fd);
  restore.fd = s.fd;
  ::tcgetattr(s.fd, &restore.shell_mode);
  restore.stopped_mode = dos::with_keyboard_signals(restore.shell_mode, true);
  s.suspend = suspend_key(restore.shell_mode);

  // One that was ignored stays so (nohup): it ends nothing.
  const auto ending = dos::catchable_ending_signals();
  s.old_actions.resize(ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    install(ending[i], on_ending_signal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK, s.old_actions[i]);
    if (s.old_actions[i].sa_handler == SIG_IGN) ::sigaction(ending[i], &s.old_actions[i], nullptr);
  }
  install(SIGTSTP, on_stop, SA_RESTART, s.old_stop);
  if (s.old_stop.sa_handler == SIG_IGN) {  // whoever started the program wants no stops
    ::sigaction(SIGTSTP, &s.old_stop, nullptr);
    s.suspend.reset();
  }
  if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    install(SIGWINCH, on_winch, SA_RESTART, s.old_winch);
  }
  static const bool at_exit = std::atexit(put_terminal_back_at_exit) == 0;
  (void)at_exit;
}

CursesTerminal::~CursesTerminal() {
  State& s = *state_;
  take_down();
  if (s.type_set_up) free_terminal_type();
  const auto ending = dos::catchable_ending_signals();
  for (std::size_t i = 0; i < ending.size(); ++i)
    ::sigaction(ending[i], &s.old_actions[i], nullptr);
  ::sigaction(SIGTSTP, &s.old_stop, nullptr);
  if (wake_pipe[0] >= 0) {
    ::sigaction(SIGWINCH, &s.old_winch, nullptr);
    ::close(wake_pipe[0]);
    ::close(wake_pipe[1]);
    wake_pipe[0] = wake_pipe[1] = -1;
  }
  if (s.own_fd) ::close(s.fd);
}

Size CursesTerminal::size() const {
  winsize ws{};
  if (::ioctl(state_->fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    return {ws.ws_row, ws.ws_col};
  return {25, 80};
}

void CursesTerminal::prepare() noexcept {
  State& s = *state_;
  if (s.type_set_up || !can_hold(size())) return;
  try {
    s.read_type();
  } catch (...) {
    // Read again, and reported, by set_up.
  }
}

void CursesTerminal::set_up() {
  State& s = *state_;
  if (s.up) return;
  const Size now = size();
  if (!can_hold(now)) throw std::bad_alloc();
  if (!s.type_set_up) s.read_type();
  const termios mode = forms_mode(restore.shell_mode);
  ::tcsetattr(s.fd, TCSADRAIN, &mode);
  ::tcflush(s.fd, TCIFLUSH);  // keys typed while the screen was down are not the form's
  s.size = now;
  // Sent with the first frame, in one write.
  s.pending += s.entering;
  s.writer->forget(s.pending);
  s.decoder = InputDecoder(s.keys);
  s.up = true;
  restore.up = 1;
}

void CursesTerminal::take_down() {
  State& s = *state_;
  if (!s.up) return;
  // Where the forms screen is the normal screen, what follows starts on its last line.
  if (s.alternate_screen.empty()) s.writer->leave_cursor_at(s.size.rows - 1, 0, s.pending);
  s.pending.append(restore.bytes, restore.length);
  s.flush();
  ::tcsetattr(s.fd, TCSADRAIN, &restore.shell_mode);
  s.up = false;
  restore.up = 0;
}

bool CursesTerminal::set_up_again_if_continued() {
  if (!restore.continued) return false;
  restore.continued = 0;
  if (!state_->up) return false;
  take_down();
  set_up();
  return true;
}

bool CursesTerminal::stop_job() {
  if (!dos::job_control_available()) return false;
  take_down();
  ::tcsetattr(state_->fd, TCSADRAIN, &restore.stopped_mode);
  dos::stop_job();
  set_up();
  return true;
}

bool CursesTerminal::is_up() const { return state_->up; }

bool CursesTerminal::show_user_screen() {
  if (!state_->up || state_->alternate_screen.empty()) return false;
  take_down();
  // The suspend key stops the job here too, as it would at the shell; fg brings the
  // window back.
  if (wait_for_any_key(state_->fd) && state_->suspend && dos::job_control_available()) {
    ::tcsetattr(state_->fd, TCSADRAIN, &restore.stopped_mode);
    dos::stop_job();
  }
  set_up();
  return true;
}

void CursesTerminal::present(const Screen& screen) {
  State& s = *state_;
  set_up_again_if_continued();
  if (!s.up) return;
  s.writer->write(screen, s.size, s.pending);
  s.flush();
}

void CursesTerminal::mark_typed_ahead() {
  State& s = *state_;
  int waiting = 0;
  if (::ioctl(s.fd, FIONREAD, &waiting) != 0 || waiting < 0) waiting = 0;
  s.typed_ahead_until = s.fed + static_cast<std::uint64_t>(waiting);
}

bool CursesTerminal::typed_ahead() const {
  return state_->fed_at_event <= state_->typed_ahead_until;
}

std::optional<Event> CursesTerminal::next_event() {
  State& s = *state_;
  while (true) {
    if (auto event = s.decoder.next()) {
      s.fed_at_event = s.fed;
      if (s.suspend && *event == Event{*s.suspend}) {
        // As the terminal's own Ctrl-Z would: where nothing can stop, the key does nothing.
        if (stop_job()) return ResizeEvent{s.size.rows, s.size.cols};
        continue;
      }
      if (auto* mouse = std::get_if<MouseEvent>(&*event))
        *mouse = s.clicks.classify(*mouse, DoubleClickDetector::Clock::now());
      return event;
    }
    s.flush();  // a set-up with no frame after it
    pollfd fds[2] = {{s.fd, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
    const int ready =
        ::poll(fds, wake_pipe[0] >= 0 ? 2 : 1, s.decoder.pending() ? escape_delay_ms : -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (ready == 0) {
      s.decoder.flush();
      continue;
    }
    if (wake_pipe[0] >= 0 && (fds[1].revents & POLLIN)) {
      char drain[64];
      while (::read(wake_pipe[0], drain, sizeof drain) > 0) {}
      const Size now = size();
      if (!set_up_again_if_continued() && s.up) {
        if (!can_hold(now)) throw std::bad_alloc();
        s.size = now;
        s.writer->forget(s.pending);
      }
      return ResizeEvent{now.rows, now.cols};
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char bytes[4096];
      // A read ends where the typed-ahead bytes do, so that no event mixes both.
      std::size_t wanted = sizeof bytes;
      if (s.fed < s.typed_ahead_until) {
        wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(wanted, s.typed_ahead_until - s.fed));
      }
      const ssize_t n = ::read(s.fd, bytes, wanted);
      if (n > 0) {
        s.fed += static_cast<std::uint64_t>(n);
        s.decoder.feed({bytes, static_cast<std::size_t>(n)});
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        return std::nullopt;  // the terminal is gone
      }
    }
  }
}

}  // namespace forms
