/*
 * Builds a line from single-byte reads, checking the interrupt flag before each one.
 */
#include "interpreter/line_reader.h"

#include <unistd.h>
#include <cerrno>

#include "interpreter/interrupt.h"

namespace interpreter {

Input LineReader::read_line() {
  std::string text;
  for (;;) {
    if (interrupted()) {
      clear_interrupt();
      return Cancelled{};
    }
    char c;
    const auto n = ::read(fd_, &c, 1);
    // A read broken by a signal returns to the flag check, where Ctrl-C becomes Cancelled.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (text.empty()) return EndOfInput{};
      break;
    }
    if (c == '\n') break;
    text += c;
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return Line{std::move(text)};
}

}  // namespace interpreter
