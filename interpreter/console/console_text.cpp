/*
 * Reads lines until an end mark, the end of the input or a cancel, handing each to a callback;
 * read_console_text runs the same loop with a callback that gathers them into one string.
 */
#include "interpreter/console/console_text.h"

#include <optional>
#include <string_view>
#include <variant>

namespace interpreter {
namespace {

constexpr char ctrl_z = 0x1a;
constexpr std::string_view f6_key = "\x1b[17~";

}  // namespace

bool read_console_lines(LineReader& input, const std::function<void(std::string_view)>& take) {
  const Console* console = input.from_terminal() ? input.console() : nullptr;
  // Held until the function returns, so each way out restores the suspend character.
  std::optional<Console::Mode> suspend_off;
  if (console) suspend_off.emplace(console->suspend_off());
  for (;;) {
    const auto read = input.read_console_line();
    if (std::holds_alternative<Cancelled>(read)) return false;
    const auto* line = std::get_if<Line>(&read);
    if (!line) return true;
    const std::string_view typed = line->text;
    // npos is the largest value, so min gives the earlier mark, or npos when neither is there.
    // "ab", Ctrl-Z, "cd" hands on "ab" without a line feed.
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
