#pragma once
// The interpreter proper: it carries out command lines, on its standard streams.

#include <string>
#include <string_view>

#include "interpreter/internal_commands.h"
#include "interpreter/line_reader.h"
#include "interpreter/parse_command_line.h"

namespace interpreter {

class Shell {
 public:
  explicit Shell(LineReader& input) : input_(input) {}

  // One command line, its status kept as ERRORLEVEL. What fails is shown on stderr with
  // its message; nothing is thrown.
  Status run(std::string_view line);
  // The prompt, then a line, until EXIT or the end of the input. Ctrl-C cancels the
  // line being typed.
  void run_interactive();

  // "C:\MENU>": the current drive and its current directory.
  std::string prompt() const;
  const ShellState& state() const { return state_; }

 private:
  Status run_pipe(Pipeline& pipeline);
  Status run_command(SimpleCommand& command);
  Status run_program(const SimpleCommand& command);

  LineReader& input_;
  ShellState state_;
};

}  // namespace interpreter
