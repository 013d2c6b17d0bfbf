#pragma once
// The interpreter proper: it carries out command lines, typed or from batch files, on the
// streams it is given.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/batch/batch_file.h"
#include "interpreter/command_line/parse_command_line.h"
#include "interpreter/commands/internal_commands.h"
#include "interpreter/console/line_reader.h"
#include "platform/dos/command_nesting.h"

namespace interpreter {

class Shell : public CommandRunner {
 public:
  // How deep CALL may nest batch files; one more gives "Insufficient memory".
  static constexpr int max_batch_depth = 100;

  // Internal commands write to `out` and `err`, and so do IF, FOR, CALL and batch files
  // for the commands they run; programs and pipe stages write to the descriptors 1 and 2.
  // `nesting`, when given, is recorded before the first program or pipe stage starts.
  Shell(LineReader& input, std::ostream& out, std::ostream& err,
        dos::CommandNesting* nesting = nullptr)
      : input_(input), out_(&out), err_(&err), nesting_(nesting) {}

  // One command line as typed, its status kept as ERRORLEVEL; a batch file it names runs
  // to its end. What fails is shown on the error stream with its message; nothing is
  // thrown.
  Status run(std::string_view line);
  // The prompt, then a line, until EXIT or the end of the input. Ctrl-C cancels the
  // line being typed. A line that begins with a DOSKEY macro's name runs the macro's
  // commands (there only: never in a batch file).
  void run_interactive();
  // C:\AUTOEXEC.BAT, when there is one.
  void run_autoexec();

  // "C:\MENU>": the current drive and its current directory.
  std::string prompt() const;
  ShellState& state() { return state_; }
  const ShellState& state() const { return state_; }

  Status run_line(std::string_view line, BatchStart start) override;

 private:
  void run_typed(std::string_view line);
  void write_line_before_prompt();
  Status execute(std::string_view line, BatchStart start);
  void set_errorlevel(Status program_status);
  void carry_out_redirection(const SimpleCommand& command);
  Status run_pipe(Pipeline& pipeline);
  Status run_command(SimpleCommand& command, BatchStart start);
  Status run_program(const SimpleCommand& command, const std::string& typed_name, BatchStart start);
  Status start_batch(const std::string& dos_path, std::vector<std::string> parameters,
                     BatchStart start);
  Status run_batch(BatchFile batch);
  std::optional<Status> run_batch_line(std::string_view line);
  bool stopped_by_ctrl_c();
  void show_error(const std::exception& error);
  void flush_streams();
  void before_children();

  LineReader& input_;
  std::ostream* out_;  // the command's output: a redirection's while one lasts
  std::ostream* err_;
  dos::CommandNesting* nesting_;
  ShellState state_;
  int batch_depth_ = 0;
  bool batch_cancelled_ = false;  // Ctrl-C, answered Y: every batch level ends
  bool program_ctrl_c_ = false;   // the last program was ended by Ctrl-C
  std::string expanded_room_;     // the room a batch line was expanded in, for the next
  // The rooms lines' commands were read into, for the next lines, the last given back first.
  std::vector<Pipeline> pipeline_rooms_;
};

}  // namespace interpreter
