#include "interpreter/console/keyboard.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "interpreter/console/cursor_report.h"
#include "interpreter/console/interrupt.h"
#include "platform/dos/job_control.h"

namespace interpreter {
namespace {

constexpr int escape_delay_ms = 50;     // a lone ESC is the Esc key after this long
constexpr int answer_timeout_ms = 250;  // for the terminal's report of the cursor
constexpr std::string_view where_is_the_cursor = "\x1b[6n";

sigset_t taken_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGWINCH);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGTSTP);  // a stop from outside: the Ctrl-Z key is read as a key
  return set;
}

// Blocks the signals it takes, for the signal descriptor, and returns the mask before.
sigset_t block_taken_signals(dos::File& signals) {
  const sigset_t set = taken_signals();
  sigset_t saved;
  ::sigprocmask(SIG_BLOCK, &set, &saved);
  signals = dos::File(::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK));
  // Without the descriptor the signals keep their course (a resize is then not seen).
  if (!signals.is_open()) ::sigprocmask(SIG_SETMASK, &saved, nullptr);
  return saved;
}

// Blocks SIGINT and returns the mask to wait for a key with, which lets it through: one
// that comes between the look at interrupted() and the wait then ends the wait, where it
// would otherwise be seen only at the next key.
sigset_t block_interrupt() {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigset_t waiting;
  ::sigprocmask(SIG_BLOCK, &interrupt, &waiting);
  return waiting;
}

// A wait of `ms` milliseconds, or none (-1) for a wait without end.
std::optional<timespec> wait_of(int ms) {
  if (ms < 0) return std::nullopt;
  return timespec{.tv_sec = ms / 1000, .tv_nsec = (ms % 1000) * 1'000'000L};
}

}  // namespace

Keyboard::Keyboard(const Console& console, TypeAhead& typed)
    : console_(console),
      suspend_key_(console.suspend_key()),
      saved_mask_(block_taken_signals(signals_)),
      waiting_mask_(block_interrupt()),
      typed_(typed),
      mode_(console.key_by_key()) {}

Keyboard::~Keyboard() {
  mode_.lend_back();
  signals_ = {};
  ::sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
}

KeyboardEvent Keyboard::next() {
  for (;;) {
    while (const auto event = typed_.decoder.next()) {
      if (const auto* key = std::get_if<forms::KeyEvent>(&*event)) return *key;
      if (const auto* paste = std::get_if<forms::PasteEvent>(&*event)) return Pasted{paste->text};
    }
    if (interrupted()) {  // SIGINT from outside: as Ctrl-C
      clear_interrupt();
      return forms::ctrl_key('c');
    }
    pollfd fds[2] = {{console_.fd(), POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
    const bool waiting = typed_.decoder.pending() || !typed_.held.empty();
    const auto wait = wait_of(waiting ? escape_delay_ms : -1);
    const int ready =
        ::ppoll(fds, signals_.is_open() ? 2 : 1, wait ? &*wait : nullptr, &waiting_mask_);
    if (ready < 0) {
      if (errno != EINTR) return KeyboardClosed{};
      continue;
    }
    if (ready == 0) {
      typed_.decoder.feed(std::exchange(typed_.held, {}));
      typed_.decoder.flush();
      continue;
    }
    if (fds[1].revents & POLLIN) {
      take_signal();
      if (resized_) {
        resized_ = false;
        return Resized{};
      }
      continue;
    }
    char byte;
    const auto n = ::read(console_.fd(), &byte, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return KeyboardClosed{};
    take_byte(byte);
  }
}

// SIGTERM, SIGHUP and SIGTSTP take their course with the terminal's mode given back
// first; once the program goes on (continued after the stop, or the signal caught), the
// keyboard is the Keyboard's again, and the line is shown anew as after a resize.
void Keyboard::take_signal() {
  signalfd_siginfo info{};
  while (::read(signals_.fd(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    const int signal = static_cast<int>(info.ssi_signo);
    if (signal == SIGWINCH) {
      resized_ = true;
      continue;
    }
    mode_.lend_back();
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    ::raise(signal);
    ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
    ::sigprocmask(SIG_BLOCK, &one, nullptr);
    mode_.take_again();
    if (signal == SIGTSTP) resized_ = continued_ = true;
  }
}

std::optional<int> Keyboard::cursor_column() {
  if (!console_.write(where_is_the_cursor)) return {};
  std::string bytes;
  for (;;) {
    pollfd fd{console_.fd(), POLLIN, 0};
    const int ready = ::poll(&fd, 1, answer_timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    char byte;
    if (ready <= 0 || ::read(console_.fd(), &byte, 1) != 1) break;
    bytes += byte;
    if (const auto report = find_cursor_report(bytes)) {
      bytes.erase(report->begin, report->end - report->begin);
      typed_.decoder.feed(bytes);
      return report->column;
    }
  }
  // Its answer may still come: it is taken out of the keys when it does.
  typed_.decoder.feed(bytes);
  typed_.report_outstanding = true;
  return std::nullopt;
}

// While a late answer to the cursor query may come, bytes that could begin it are held
// until they make it (then dropped) or cannot; the keys keep their order.
void Keyboard::take_byte(char byte) {
  if (!typed_.report_outstanding) {
    typed_.decoder.feed(std::string_view(&byte, 1));
    return;
  }
  typed_.held += byte;
  switch (late_report(typed_.held)) {
    case LateReport::beginning: return;
    case LateReport::whole:
      typed_.held.clear();
      typed_.report_outstanding = false;
      return;
    case LateReport::none: typed_.decoder.feed(std::exchange(typed_.held, {})); return;
  }
}

bool Keyboard::suspend() {
  if (!dos::job_control_available()) return false;
  mode_.lend_back();
  // The job's other processes stop at once; this one's stop waits in the mask, which
  // takes SIGTSTP for the signal descriptor, until it is let through here.
  dos::stop_job();
  if (signals_.is_open()) {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::sigprocmask(SIG_BLOCK, &stop, nullptr);
  }
  mode_.take_again();
  continued_ = true;
  return true;
}

Pressed one_key_press(Keyboard& keyboard, const std::function<void()>& show_again) {
  for (;;) {
    const auto event = keyboard.next();
    if (std::holds_alternative<KeyboardClosed>(event)) return {KeyPress::closed, {}};
    const auto* key = std::get_if<forms::KeyEvent>(&event);
    if (key && *key == forms::ctrl_key('c')) return {KeyPress::ctrl_c, *key};
    if (key && !(keyboard.is_suspend_key(*key) && keyboard.suspend())) return {KeyPress::key, *key};
    if (keyboard.take_continued() && show_again) show_again();
  }
}

}  // namespace interpreter
