// CLS, ECHO, VER and EXIT.

#include <unistd.h>

#include <ostream>

#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"

#ifndef INTERPRETER_VERSION
#error "the build defines INTERPRETER_VERSION"
#endif

namespace interpreter {

// Only a terminal is cleared; a file or a pipe gets nothing.
Status cls_command(const SimpleCommand&, Context& context) {
  context.out.flush();
  context.state.screen_cleared = true;
  const Console* console = context.input.console();
  if (console && console->shows(STDOUT_FILENO)) context.out << "\x1b[H\x1b[2J" << std::flush;
  return status_ok;
}

// ECHO shows whether the prompt is on, ECHO ON and ECHO OFF switch it, ECHO text writes
// the text and "ECHO." an empty line.
Status echo_command(const SimpleCommand& command, Context& context) {
  const std::string_view rest = command.rest;
  if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t') {  // "echo.", "echo.text"
    const auto end = rest.find_last_not_of(" \t");
    context.out << rest.substr(1, end) << '\n';
    return status_ok;
  }
  const auto word = dos::trim_blanks_and_tabs(rest);
  if (word.empty()) {
    context.out << "ECHO is " << (context.state.echo ? "on" : "off") << '\n';
  } else if (dos::equal_ignoring_case(word, "ON") || dos::equal_ignoring_case(word, "OFF")) {
    context.state.echo = dos::equal_ignoring_case(word, "ON");
  } else {
    // The text after the one separator, its leading blanks kept: "echo   x" writes "  x".
    const auto text = rest.substr(1);
    context.out << text.substr(0, text.find_last_not_of(" \t") + 1) << '\n';
  }
  return status_ok;
}

std::string version_line() { return "ZANTOR Command Interpreter version " INTERPRETER_VERSION; }

Status ver_command(const SimpleCommand&, Context& context) {
  context.out << version_line() << '\n';
  return status_ok;
}

Status exit_command(const SimpleCommand&, Context& context) {
  context.state.ended = true;
  return status_ok;
}

}  // namespace interpreter
