#include "interpreter/key_wait.h"

#include <termios.h>
#include <unistd.h>

#include <ostream>
#include <variant>

namespace interpreter {
namespace {

constexpr char ctrl_c = 0x03;

// One key from the terminal, in its non-canonical mode for as long as the read takes.
bool read_key_from_terminal() {
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return false;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char key = 0;
  const ssize_t got = ::read(STDIN_FILENO, &key, 1);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return got == 1 && key != ctrl_c;
}

}  // namespace

bool wait_for_key(Context& context) {
  context.out << "Press any key to continue . . ." << std::flush;
  bool go_on = false;
  if (::isatty(STDIN_FILENO)) {
    go_on = read_key_from_terminal();
  } else {
    go_on = std::holds_alternative<Line>(context.input.read_line());
  }
  context.out << '\n';
  return go_on;
}

}  // namespace interpreter
