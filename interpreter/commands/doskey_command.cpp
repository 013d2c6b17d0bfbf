// DOSKEY: the macros defined, listed and cleared; the history listed. Its keys are the
// line editor's, always there.
#include <string>
#include <string_view>

#include "interpreter/command_line/command_error.h"
#include "interpreter/commands/command_handlers.h"
#include "interpreter/commands/command_help.h"
#include "interpreter/commands/doskey_store.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/cp437_text.h"

namespace interpreter {
namespace {

// Each may be cut down to its first letter.
constexpr dos::SwitchRule doskey_switches[] = {{.name = "REINSTALL", .shortest = 1},
                                               {.name = "HISTORY", .shortest = 1},
                                               {.name = "MACROS", .shortest = 1}};

void list_macros(const Macros& macros, std::ostream& out) {
  for (const auto& macro : macros.all()) out << macro.name << '=' << macro.text << '\n';
}

void list_history(const History& history, std::ostream& out) {
  for (std::size_t i = 0; i < history.size(); ++i) out << dos::cp437_to_utf8(history[i]) << '\n';
}

// "name=text": the macro defined, or removed when the text is empty.
void define_macro(std::string_view definition, Macros& macros) {
  // The first '=' divides the definition and later ones belong to the text. Blanks are trimmed
  // around the name only: "a = b=c" gives the name "a" and the text " b=c".
  const auto equals = definition.find('=');
  const std::string_view name = dos::trim_blanks_and_tabs(definition.substr(0, equals));
  // A blank left inside the name, as in "a b=echo", is refused before the macros or their stored
  // copy change.
  if (name.empty() || name.find_first_of(" \t") != std::string_view::npos)
    throw CommandError(Code::invalid_parameter);
  macros.define(name, definition.substr(equals + 1));
  save_macros(macros);
}

}  // namespace

Status doskey_command(const SimpleCommand& command, Context& context) {
  Macros& macros = context.state.macros;
  // Loaded before anything else, because save_macros replaces the stored copy whole: a definition
  // added to a stale set would drop the macros another interpreter had saved.
  load_macros(macros);
  const std::string_view rest = dos::trim_blanks_and_tabs(command.rest);
  if (rest.empty()) return status_ok;
  // A line that starts with '/' is read as switches even if it holds a '='.
  if (rest.find('=') != std::string_view::npos && rest.front() != '/') {
    define_macro(rest, macros);
    return status_ok;
  }
  const dos::Tail tail(rest, doskey_switches);
  // Every item is checked before the loop below acts on one, so "/m word" fails without listing
  // the macros.
  for (const auto& item : tail.items()) {
    if (item.word.kind != dos::TailWord::Kind::switch_word)
      throw CommandError(Code::invalid_parameter);
  }
  for (const auto& item : tail.items()) {
    if (item.name == "MACROS") {
      list_macros(macros, context.out);
    } else if (item.name == "HISTORY") {
      History& history = context.input.history();
      load_history(history);
      list_history(history, context.out);
    } else if (item.name == "REINSTALL") {
      // Memory and store are both emptied. With the memory alone cleared, the next load_macros or
      // load_history would bring the old entries back.
      macros.clear();
      save_macros(macros);
      context.input.history().clear();
      save_history(context.input.history());
    } else {
      context.out << help_text(*help_for("DOSKEY"));  // "/?" after another switch
    }
  }
  return status_ok;
}

}  // namespace interpreter
