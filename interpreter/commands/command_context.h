#pragma once
// What an internal command is given and gives back: the interpreter's state, where it
// writes and reads, and its status.

#include <csignal>
#include <ostream>
#include <string_view>

#include "interpreter/command_line/macros.h"
#include "interpreter/command_line/parse_command_line.h"
#include "interpreter/console/line_reader.h"

namespace interpreter {

// What a command gives back, and what "/C command" ends with: a program's exit status, or
// 128 plus the number of the signal that ended it; 1 when a command is not found or cannot
// be started, or an internal command or a redirection fails; else 0. Only a program's goes
// into ERRORLEVEL.
using Status = int;
inline constexpr Status status_ok = 0;
inline constexpr Status status_failed = 1;
inline constexpr Status status_ended_by_ctrl_c = 128 + SIGINT;

class BatchFile;

// What the interpreter keeps between commands.
struct ShellState {
  bool echo = true;    // the prompt is shown, a batch file's lines too (ECHO ON / ECHO OFF)
  bool ended = false;  // EXIT
  Status errorlevel = status_ok;  // the last program's
  BatchFile* batch = nullptr;     // the batch file being carried out; none at the prompt
  bool in_for = false;            // FOR is carrying out its command
  // The batch file was replaced by another, or ended by Ctrl-C: a FOR at work stops.
  bool batch_line_ended = false;
  bool break_on = false;   // BREAK ON: accepted and shown; Ctrl-C is heeded either way
  bool verify_on = false;  // VERIFY ON: accepted and shown; every copy is written out whole
  // CLS was the last command: the next prompt goes on the top row, no empty line before it.
  bool screen_cleared = false;
  Macros macros;  // DOSKEY's, expanded in the lines typed at the prompt
};

// How a command line that names a batch file runs it: in place of the one running, as on
// DOS, or as CALL has it, the one running going on after it.
enum class BatchStart { replace, call };

// What the commands that hold a command line (IF, FOR, CALL) ask of the interpreter.
class CommandRunner {
 public:
  // The line carried out as if it were typed, without the % forms of batch lines; its
  // status becomes ERRORLEVEL.
  virtual Status run_line(std::string_view line, BatchStart start) = 0;

 protected:
  ~CommandRunner() = default;
};

// Where an internal command writes and reads. A handler returns its status: status_ok, or
// status_failed when it reported a failure itself and went on (DEL of several files, one
// refused). A failure thrown (CommandError, dos::Error) is shown by the caller and counts
// as status_failed.
struct Context {
  ShellState& state;
  std::ostream& out;
  std::ostream& err;
  LineReader& input;  // for answers to questions, such as DEL's
  CommandRunner& runner;
};

using Handler = Status (*)(const SimpleCommand&, Context&);

}  // namespace interpreter
