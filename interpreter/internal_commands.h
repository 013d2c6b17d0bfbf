#pragma once
// The commands the interpreter carries out itself, by name.

#include <ostream>
#include <string_view>

#include "interpreter/line_reader.h"
#include "interpreter/parse_command_line.h"

namespace interpreter {

// What a command leaves in ERRORLEVEL, and what "/C command" ends with: a program's exit
// status, or 128 plus the number of the signal that ended it; 1 when a command is not
// found or cannot be started, or an internal command or a redirection fails; else 0.
using Status = int;
inline constexpr Status status_ok = 0;
inline constexpr Status status_failed = 1;

// What the interpreter keeps between commands.
struct ShellState {
  bool echo = true;               // the prompt is shown (ECHO ON / ECHO OFF)
  bool ended = false;             // EXIT
  Status errorlevel = status_ok;  // the last command's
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
};

using Handler = Status (*)(const SimpleCommand&, Context&);

struct InternalCommand {
  std::string_view name;  // upper case
  Handler run;
  bool takes_paths = true;  // its arguments are DOS paths, in code page 437
};

// The internal command a simple command names, or nullptr for a program. As on DOS, a
// name may run straight into its first argument after \ / . = or ; ("cd..", "cd\",
// "echo.", "dir/a", "path;"): the command is then split there, the rest becoming the
// first argument and the start of `rest`. A bare drive ("D:") is the drive change.
const InternalCommand* find_internal(SimpleCommand& command);

}  // namespace interpreter
