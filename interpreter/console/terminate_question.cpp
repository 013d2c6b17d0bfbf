#include "interpreter/console/terminate_question.h"

#include <optional>

#include "interpreter/command_line/command_error.h"
#include "interpreter/console/interrupt.h"
#include "platform/dos/blanks.h"

namespace interpreter {
namespace {

// The answer's first character; nothing at the end of the input (or a read error).
// Ctrl-C again, typed or sent, leaves the question standing.
std::optional<char> first_character(LineReader& input, std::ostream& out) {
  const auto show = [&out] { out << message::terminate_batch_job << ' ' << std::flush; };
  for (;;) {
    const auto answer = input.read_key(show);
    clear_interrupt();
    if (std::holds_alternative<EndOfInput>(answer)) return std::nullopt;
    if (const auto* line = std::get_if<Line>(&answer)) {
      const auto text = dos::trim_blanks_and_tabs(line->text);
      return text.empty() ? ' ' : text[0];
    }
  }
}

}  // namespace

bool terminate_batch_job(LineReader& input, std::ostream& out) {
  const Console* console = input.from_terminal() ? input.console() : nullptr;
  // Key by key from before the question shows until it is answered: a key typed between
  // two reads is never echoed by the terminal itself.
  std::optional<Console::Mode> key_by_key;
  if (console) key_by_key.emplace(console->key_by_key());
  out << message::terminate_batch_job << ' ' << std::flush;
  for (;;) {
    const auto key = first_character(input, out);
    if (!key) {
      out << '\n';
      return true;
    }
    if (*key == 'Y' || *key == 'y' || *key == 'N' || *key == 'n') {
      if (console) out << *key;
      out << '\n' << std::flush;
      return *key == 'Y' || *key == 'y';
    }
    if (!console) out << message::terminate_batch_job << ' ' << std::flush;
  }
}

}  // namespace interpreter
