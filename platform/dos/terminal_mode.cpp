/*
 * Reads and sets the terminal's mode through a descriptor of its own on /dev/tty, so redirected
 * standard streams do not matter. with_keyboard_signals() edits only a copy, which takes effect
 * once given to set_mode().
 */
#include "platform/dos/terminal_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dos {

std::optional<ControllingTerminal> ControllingTerminal::open() {
  File tty(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  termios mode{};
  if (!tty.is_open() || ::tcgetattr(tty.fd(), &mode) != 0) return std::nullopt;
  return ControllingTerminal(std::move(tty));
}

termios ControllingTerminal::mode() const {
  termios mode{};
  ::tcgetattr(file_.fd(), &mode);
  return mode;
}

void ControllingTerminal::set_mode(const termios& mode) const {
  if (same_mode(this->mode(), mode)) return;
  // Only an interrupted call is tried again; another error ends the loop unreported.
  while (::tcsetattr(file_.fd(), TCSANOW, &mode) != 0 && errno == EINTR) {}
}

termios with_keyboard_signals(termios mode, bool on) {
  if (on)
    mode.c_lflag |= ISIG;
  else
    mode.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  return mode;
}

// Compared field by field, since padding bytes in a termios may differ between equal modes.
bool same_mode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

}  // namespace dos
