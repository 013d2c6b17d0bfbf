#include "interpreter/console/terminate_question.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "interpreter/command_line/command_error.h"
#include "interpreter/console/interrupt.h"
#include "platform/dos/blanks.h"

namespace interpreter {
namespace {

// The terminal without line editing and echo, for one key; as it was again at the end.
class OneKeyMode {
 public:
  OneKeyMode() {
    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~OneKeyMode() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  OneKeyMode(const OneKeyMode&) = delete;
  OneKeyMode& operator=(const OneKeyMode&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

// The answer's first character; nothing at the end of the input (or a read error).
std::optional<char> key_from_terminal() {
  for (;;) {
    char c;
    const auto n = ::read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) {
      clear_interrupt();  // Ctrl-C again: the question stands
      continue;
    }
    return std::nullopt;
  }
}

std::optional<char> key_from_line(LineReader& input) {
  for (;;) {
    const auto answer = input.read_line();
    if (std::holds_alternative<EndOfInput>(answer)) return std::nullopt;
    if (const auto* line = std::get_if<Line>(&answer)) {
      const auto text = dos::trim_blanks_and_tabs(line->text);
      return text.empty() ? ' ' : text[0];
    }
  }
}

}  // namespace

bool terminate_batch_job(LineReader& input, std::ostream& out) {
  const bool terminal = ::isatty(STDIN_FILENO) != 0;
  // Key by key from before the question shows until it is answered: a key typed between
  // two reads is never echoed by the terminal itself.
  std::optional<OneKeyMode> one_key;
  if (terminal) one_key.emplace();
  out << message::terminate_batch_job << ' ' << std::flush;
  for (;;) {
    const auto key = terminal ? key_from_terminal() : key_from_line(input);
    if (!key) {
      out << '\n';
      return true;
    }
    if (*key == 'Y' || *key == 'y' || *key == 'N' || *key == 'n') {
      if (terminal) out << *key;
      out << '\n' << std::flush;
      return *key == 'Y' || *key == 'y';
    }
    if (!terminal) out << message::terminate_batch_job << ' ' << std::flush;
  }
}

}  // namespace interpreter
