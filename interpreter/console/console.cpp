/*
 * Opens the controlling terminal, writes whole texts to it and lends it out in temporary modes. A
 * Mode saves the settings in force, sets its own, and puts the saved ones back when it ends, so
 * nested Modes must end in the reverse order of their making. Each Mode points to its Console,
 * which must therefore outlive it and not be moved meanwhile.
 */
#include "interpreter/console/console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace interpreter {
namespace {

constexpr char first_control_letter = 'a' - 1;  // Ctrl-A is 1
constexpr cc_t last_control_letter = 26;        // Ctrl-Z

// ICRNL is off so that Enter arrives as a carriage return, distinct from Ctrl-J. VMIN 1 with VTIME
// 0 makes a read wait for one byte, however long that takes. The output flags stay as they were.
termios without_line_discipline(termios mode) {
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

// The terminal is a member declared before the signal guard, so it is already in place when the
// guard asks for its descriptor and mode.
Console::Console(dos::ControllingTerminal terminal)
    : terminal_(std::move(terminal)),
      restored_at_signal_(
          std::make_unique<dos::TerminalRestoredAtSignal>(terminal_.fd(), terminal_.mode())) {}

std::optional<Console> Console::open() {
  auto terminal = dos::ControllingTerminal::open();
  if (!terminal) return std::nullopt;
  return Console(std::move(*terminal));
}

// The controlling terminal is the one whose session is this process's (/dev/tty itself
// names no device to compare with).
bool Console::shows(int fd) const { return ::isatty(fd) && ::tcgetsid(fd) == ::getsid(0); }

Console::Size Console::size() const {
  winsize window{};
  // One zero discards both numbers: 0 rows by 132 columns gives 25 by 80, not 25 by 132.
  if (::ioctl(fd(), TIOCGWINSZ, &window) != 0 || window.ws_row == 0 || window.ws_col == 0)
    return {};
  return {window.ws_row, window.ws_col};
}

std::optional<forms::KeyEvent> Console::suspend_key() const {
  const cc_t key = terminal_.mode().c_cc[VSUSP];
  if (key == _POSIX_VDISABLE || key == 0 || key > last_control_letter) return std::nullopt;
  // 'a' - 1 is 96, so a suspend character of 26 gives 122, the letter z. Control characters above
  // 26 have no letter and were turned away above.
  return forms::ctrl_key(static_cast<std::uint8_t>(first_control_letter + key));
}

// The terminal's descriptor does not block: a full terminal is waited for.
bool Console::write(std::string_view text) const {
  while (!text.empty()) {
    const auto n = ::write(fd(), text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Waiting in poll without a time limit avoids a busy loop of failing writes; the write is
      // then tried again with the text that is left.
      pollfd writable{fd(), POLLOUT, 0};
      while (::poll(&writable, 1, -1) < 0 && errno == EINTR) {}
      continue;
    }
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

Console::Mode::Mode(const Console& console, const termios& mode)
    : console_(&console), outer_(console.terminal_.mode()), own_(mode) {
  // The saved mode is read in the initialisers, before take_again() changes it. The signal guard
  // is told before the change here, and in the destructor only after the mode is back.
  dos::TerminalRestoredAtSignal::taken();
  take_again();
}

Console::Mode::~Mode() {
  // A Mode that was moved from has no console, so the terminal is given back just once.
  if (!console_) return;
  lend_back();
  dos::TerminalRestoredAtSignal::given_back();
}

Console::Mode::Mode(Mode&& other) noexcept
    : console_(std::exchange(other.console_, nullptr)), outer_(other.outer_), own_(other.own_) {}

void Console::Mode::lend_back() const { console_->terminal_.set_mode(outer_); }

void Console::Mode::take_again() const { console_->terminal_.set_mode(own_); }

Console::Mode Console::key_by_key() const {
  return Mode(*this, without_line_discipline(terminal_.mode()));
}

Console::Mode Console::suspend_off() const {
  // It starts from the mode in force, so everything but the suspend character carries over.
  termios mode = terminal_.mode();
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  return Mode(*this, mode);
}

}  // namespace interpreter
