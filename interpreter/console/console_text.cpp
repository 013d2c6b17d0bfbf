#include "interpreter/console/console_text.h"

#include <termios.h>
#include <unistd.h>

#include <string_view>
#include <variant>

namespace interpreter {
namespace {

constexpr char ctrl_z = 0x1a;
constexpr std::string_view f6_key = "\x1b[17~";

// The terminal's suspend character off for as long as this lives.
class SuspendCharacterOff {
 public:
  SuspendCharacterOff() {
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios changed = saved_;
    changed.c_cc[VSUSP] = _POSIX_VDISABLE;
    active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &changed) == 0;
  }
  ~SuspendCharacterOff() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  SuspendCharacterOff(const SuspendCharacterOff&) = delete;
  SuspendCharacterOff& operator=(const SuspendCharacterOff&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

}  // namespace

bool read_console_lines(LineReader& input, const std::function<void(std::string_view)>& take) {
  const SuspendCharacterOff suspend_off;
  for (;;) {
    const auto read = input.read_console_line();
    if (std::holds_alternative<Cancelled>(read)) return false;
    const auto* line = std::get_if<Line>(&read);
    if (!line) return true;
    const std::string_view typed = line->text;
    const auto end = std::min(typed.find(ctrl_z), typed.find(f6_key));
    if (end != std::string_view::npos) {
      take(typed.substr(0, end));
      return true;
    }
    take(line->text + '\n');
  }
}

std::optional<std::string> read_console_text(LineReader& input) {
  std::string text;
  if (!read_console_lines(input, [&text](std::string_view line) { text += line; }))
    return std::nullopt;
  return text;
}

}  // namespace interpreter
