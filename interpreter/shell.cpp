/*
 * Carries a command line from its text to a status. `run` parses it and sends a lone command to
 * `run_command` and several to `run_pipe`, which has each stage carried out by `run_command`
 * again; that looks for an internal command first and otherwise goes on to `run_program`. Failures
 * travel as exceptions, are shown on stderr and become status_failed, and the line's status ends
 * up in `state_.errorlevel`. `run_interactive` repeats this until `state_.ended` is set or the
 * input ends.
 */
#include "interpreter/shell.h"

#include <cerrno>
#include <iostream>

#include "interpreter/command_error.h"
#include "interpreter/interrupt.h"
#include "interpreter/pipe.h"
#include "interpreter/redirection.h"
#include "interpreter/typed_text.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/exec.h"
#include "platform/dos/session.h"

namespace interpreter {
namespace {

// stdout is flushed first, so that the message comes after what the command had already written.
void show_error(const std::exception& error) {
  std::cout.flush();
  std::cerr << error.what() << std::endl;
}

constexpr Status ended_by_signal = 128;  // plus the signal's number, as a Linux shell has it

// The status of a program that ran: its exit code, or 128 and the signal that ended it.
Status program_status(const dos::ExecResult& result) {
  // A program ended by signal 15 gives 128 + 15 = 143.
  return result.ended_normally() ? result.code() : ended_by_signal + result.code();
}

}  // namespace

Status Shell::run(std::string_view line) {
  Status status = status_ok;
  try {
    auto pipeline = parse_command_line(line);
    // An empty pipeline takes neither branch: the status stays status_ok, and ERRORLEVEL is set to
    // that.
    if (pipeline.size() == 1)
      status = run_command(pipeline.front());
    else if (pipeline.size() > 1)
      status = run_pipe(pipeline);
  } catch (const std::exception& error) {
    show_error(error);
    status = status_failed;
  }
  std::cout.flush();
  clear_interrupt();
  state_.errorlevel = status;
  return status;
}

void Shell::run_interactive() {
  while (!state_.ended) {
    if (state_.echo) std::cout << prompt() << std::flush;
    const auto input = input_.read_line();
    if (std::holds_alternative<EndOfInput>(input)) {
      if (state_.echo) std::cout << std::endl;
      return;
    }
    if (const auto* line = std::get_if<Line>(&input))
      run(line->text);
    else
      std::cout << std::endl;  // Ctrl-C: a fresh prompt on the next line
  }
}

std::string Shell::prompt() const {
  return dos::cp437_to_utf8(dos::session().current_path()) + ">";
}

Status Shell::run_pipe(Pipeline& pipeline) {
  return run_piped(pipeline, [this](SimpleCommand& command) { return run_command(command); });
}

Status Shell::run_command(SimpleCommand& command) {
  try {
    const auto* internal = find_internal(command);
    // The lookup has to come first, as its result decides how the words are converted; for a
    // program the flag is false.
    make_dos_text(command, internal && internal->takes_paths);
    Redirection redirection(command);
    Status status;
    if (internal) {
      Context context{state_, std::cout, std::cerr, input_};
      status = internal->run(command, context);
    } else {
      status = run_program(command);
    }
    redirection.finish();
    return status;
  } catch (const std::exception& error) {
    show_error(error);
    return status_failed;
  }
}

Status Shell::run_program(const SimpleCommand& command) {
  // The first word is the program's name, so `words` must not be empty here: begin() + 1 would go
  // past its end.
  const std::vector<std::string> args(command.words.begin() + 1, command.words.end());
  const auto result = dos::program_start(command.words.front(), args);
  if (!result.failed()) {
    const Status status = program_status(result);
    if (result.ended_by_ctrl_c()) std::cout << std::endl;  // after the "^C"
    return status;
  }
  // Thrown for `run_command` to show, which returns status_failed in place of a program's status.
  if (result.cause == ENOENT) throw CommandError(message::bad_command);
  std::string text = dos::error_text(result.cause);
  if (!result.detail.empty()) text += " (" + result.detail + ")";
  throw CommandError(text);
}

}  // namespace interpreter
