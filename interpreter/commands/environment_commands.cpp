// SET and PATH: the interpreter's environment, which the programs it starts inherit.
// PATH is shown and taken in its DOS view; the platform keeps it in host form.

#include <ostream>

#include "interpreter/command_line/command_error.h"
#include "interpreter/command_line/typed_text.h"
#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/environment.h"

namespace interpreter {
namespace {

constexpr std::string_view path_name = "PATH";

void show_variable(std::ostream& out, std::string_view entry) {
  // The DOS view of PATH is made of DOS names, in code page 437.
  const bool is_path = entry.starts_with("PATH=");
  out << (is_path ? dos::cp437_to_utf8(entry) : std::string(entry)) << '\n';
}

}  // namespace

// SET lists; SET NAME=value sets (the name in upper case, as DOS keeps it); SET NAME=
// removes.
Status set_command(const SimpleCommand& command, Context& context) {
  const auto text = dos::trim_blanks_and_tabs(command.rest);
  if (text.empty()) {
    for (const auto& entry : dos::variables()) show_variable(context.out, entry);
    return status_ok;
  }
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) throw CommandError(Code::syntax_error);
  const auto name = dos::upper(dos::trim_blanks_and_tabs(text.substr(0, equals)));
  if (name.empty()) throw CommandError(Code::syntax_error);
  const auto value = text.substr(equals + 1);
  if (name == path_name)
    dos::set_variable(name, dos_text(value));
  else
    dos::set_variable(name, value);
  return status_ok;
}

// PATH shows it, PATH ; clears it, PATH dirs (or PATH=dirs) sets it.
Status path_command(const SimpleCommand& command, Context& context) {
  auto text = dos::trim_blanks_and_tabs(command.rest);
  if (text.starts_with('=')) text = dos::trim_blanks_and_tabs(text.substr(1));
  if (text.empty()) {
    const auto value = dos::get_variable(path_name);
    if (value && !value->empty())
      show_variable(context.out, std::string(path_name) + "=" + *value);
    else
      context.out << "No Path\n";
    return status_ok;
  }
  dos::set_variable(path_name, text == ";" ? std::string_view{} : text);
  return status_ok;
}

}  // namespace interpreter
