#include "utils/answer.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/dos/ascii_case.h"

namespace utils {
namespace {

volatile sig_atomic_t continued_seen = 0;

extern "C" void note_continued(int) { continued_seen = 1; }

// SIGCONT caught for its life, without restarting the read it interrupts: after a stop
// (Ctrl-Z, then fg) the shell's lines stand where the question was, and it is asked again.
class ContinuedWatch {
 public:
  ContinuedWatch() {
    struct sigaction action {};
    action.sa_handler = note_continued;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGCONT, &action, &saved_);
  }
  ~ContinuedWatch() { ::sigaction(SIGCONT, &saved_, nullptr); }
  ContinuedWatch(const ContinuedWatch&) = delete;
  ContinuedWatch& operator=(const ContinuedWatch&) = delete;

  bool take() {
    const bool seen = continued_seen != 0;
    continued_seen = 0;
    return seen;
  }

 private:
  struct sigaction saved_ {};
};

// One line of the input, without its end; nothing at the end of the input. Read a byte at a
// time, so that what follows stays for the next question. `ask_again` is called when the
// program goes on after a stop.
std::optional<std::string> read_line(int fd, const std::function<void()>& ask_again) {
  ContinuedWatch watch;
  std::string line;
  char c = 0;
  while (true) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) {
      if (watch.take() && ask_again) ask_again();
      continue;
    }
    if (n <= 0) return line.empty() ? std::nullopt : std::optional(line);
    if (c == '\n') return line;
    if (c != '\r') line += c;
  }
}

}  // namespace

std::optional<char> answer(Streams& streams, std::string_view question, std::string_view keys) {
  const bool echo = ::isatty(streams.in) == 0;
  while (true) {
    const auto ask = [&] {
      streams.out << question;
      streams.out.flush();
    };
    ask();
    const auto line = read_line(streams.in, echo ? std::function<void()>() : ask);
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
