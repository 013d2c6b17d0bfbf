#include "utils/answer.h"

#include <unistd.h>
#include <cerrno>
#include <string>

#include "platform/dos/ascii_case.h"

namespace utils {
namespace {

// One line of the input, without its end; nothing at the end of the input. Read a byte at a
// time, so that what follows stays for the next question.
std::optional<std::string> read_line(int fd) {
  std::string line;
  char c = 0;
  while (true) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return line.empty() ? std::nullopt : std::optional(line);
    if (c == '\n') return line;
    if (c != '\r') line += c;
  }
}

}  // namespace

std::optional<char> answer(Streams& streams, std::string_view question, std::string_view keys) {
  const bool echo = ::isatty(streams.in) == 0;
  while (true) {
    streams.out << question;
    streams.out.flush();
    const auto line = read_line(streams.in);
    if (!line) {
      streams.out << "\n";
      return std::nullopt;
    }
    if (echo) streams.out.shown(*line) << "\n";
    const std::size_t first = line->find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const char key = dos::upper((*line)[first]);
    if (keys.find(key) != std::string_view::npos) return key;
  }
}

}  // namespace utils
