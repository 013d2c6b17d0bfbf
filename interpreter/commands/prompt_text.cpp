/*
 * Builds the prompt from the PROMPT variable, read afresh at each call, so a changed variable,
 * directory or time shows in the next prompt.
 */
#include "interpreter/commands/prompt_text.h"

#include "interpreter/commands/clock_text.h"
#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/environment.h"
#include "platform/dos/session.h"

namespace interpreter {
namespace {

std::string code_text(char code) {
  switch (dos::upper(code)) {
    case 'P': return dos::cp437_to_utf8(dos::session().current_path());
    case 'N': return std::string(1, dos::session().current_drive());
    case 'G': return ">";
    case 'L': return "<";
    case 'B': return "|";
    case 'Q': return "=";
    case '$': return "$";
    case 'T': return dos_time(clock_now());
    case 'D': return dos_date(clock_now());
    case 'V': return version_line();
    case '_': return "\n";
    case 'E': return "\x1b";
    case 'H': return "\b \b";
    default: return {};
  }
}

}  // namespace

std::string expand_prompt(std::string_view prompt) {
  std::string text;
  for (std::size_t i = 0; i < prompt.size(); ++i) {
    if (prompt[i] != '$') {
      text += prompt[i];
    } else if (i + 1 < prompt.size()) {
      // Moving past the code here makes "$$P" a '$' and a plain 'P', not a path. A lone '$' at the
      // very end gives nothing.
      text += code_text(prompt[++i]);
    }
  }
  return text;
}

std::string current_prompt() {
  const auto prompt = dos::get_variable("PROMPT");
  // A PROMPT that is set but empty counts as not set.
  return expand_prompt(prompt && !prompt->empty() ? *prompt : default_prompt);
}

}  // namespace interpreter
