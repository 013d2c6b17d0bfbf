#include "interpreter/shell.h"

#include <cerrno>
#include <iostream>

#include "interpreter/command_error.h"
#include "interpreter/interrupt.h"
#include "interpreter/pipe.h"
#include "interpreter/redirection.h"
#include "interpreter/typed_text.h"
#include "platform/dos/cp437.h"
#include "platform/dos/exec.h"
#include "platform/dos/session.h"

namespace interpreter {
namespace {

void show_error(const std::exception& error) {
  std::cout.flush();
  std::cerr << error.what() << std::endl;
}

}  // namespace

void Shell::run(std::string_view line) {
  try {
    auto pipeline = parse_command_line(line);
    if (pipeline.size() == 1)
      run_command(pipeline.front());
    else if (pipeline.size() > 1)
      run_pipe(pipeline);
  } catch (const std::exception& error) {
    show_error(error);
  }
  std::cout.flush();
  clear_interrupt();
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

void Shell::run_pipe(Pipeline& pipeline) {
  run_piped(pipeline, [this](SimpleCommand& command) { run_command(command); });
}

void Shell::run_command(SimpleCommand& command) {
  try {
    const auto* internal = find_internal(command);
    make_dos_text(command, internal && internal->takes_paths);
    Redirection redirection(command);
    if (internal) {
      Context context{state_, std::cout, std::cerr, input_};
      internal->run(command, context);
    } else {
      run_program(command);
    }
  } catch (const std::exception& error) {
    show_error(error);
  }
}

void Shell::run_program(const SimpleCommand& command) {
  const std::vector<std::string> args(command.words.begin() + 1, command.words.end());
  const auto result = dos::program_start(command.words.front(), args);
  constexpr int ended_by_ctrl_c = 1;  // the high byte of the return word
  if (!result.failed()) {
    if ((result.value >> 8) == ended_by_ctrl_c) std::cout << std::endl;  // after the "^C"
    return;
  }
  if (result.cause == ENOENT) throw CommandError(message::bad_command);
  std::string text = dos::error_text(result.cause);
  if (!result.detail.empty()) text += " (" + result.detail + ")";
  throw CommandError(text);
}

}  // namespace interpreter
