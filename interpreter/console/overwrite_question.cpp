/*
 * Settles in two steps whether a file may be replaced: the switch or COPYCMD first decides whether
 * to ask at all, then the object keeps that as a flag, which an answer of All clears.
 */
#include "interpreter/console/overwrite_question.h"

#include <cstdlib>
#include <ostream>
#include <variant>

#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/cp437_text.h"

namespace interpreter {

std::optional<bool> overwrite_switch(std::string_view word) {
  if (dos::equal_ignoring_case(word, "/Y")) return false;
  if (dos::equal_ignoring_case(word, "/-Y")) return true;
  return std::nullopt;
}

bool asks_before_overwriting(std::optional<bool> given, bool in_batch_file) {
  if (given) return *given;
  const char* preset = std::getenv("COPYCMD");
  if (preset) {
    // The whole value has to be one switch: "/Y /V" matches neither word and falls through to the
    // default.
    if (const auto from_environment = overwrite_switch(dos::trim_blanks(preset)))
      return *from_environment;
  }
  return !in_batch_file;
}

bool OverwriteQuestion::allows(const std::string& shown, LineReader& input, std::ostream& out) {
  out.flush();  // what went before, such as the name being copied, comes before the question
  while (ask_) {
    const auto answer =
        input.read_line("Overwrite " + dos::cp437_to_utf8(shown) + " (Yes/No/All)?");
    const auto* line = std::get_if<Line>(&answer);
    if (!line) {
      out << '\n';
      return false;
    }
    const auto text = dos::trim_blanks_and_tabs(line->text);
    const char first = text.empty() ? ' ' : dos::upper(text.front());
    if (first == 'Y') return true;
    if (first == 'N') return false;
    // This ends the loop with a yes, and later calls on the same object skip the question.
    if (first == 'A') ask_ = false;
  }
  return true;
}

}  // namespace interpreter
