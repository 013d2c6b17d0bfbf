#pragma once
// The commands the interpreter carries out itself, by name.

#include <ostream>
#include <string_view>

#include "interpreter/command_line.h"
#include "interpreter/line_reader.h"

namespace interpreter {

// What the interpreter keeps between commands.
struct ShellState {
  bool echo = true;    // the prompt is shown (ECHO ON / ECHO OFF)
  bool ended = false;  // EXIT
};

// Where an internal command writes and reads. Failures are thrown (CommandError,
// dos::Error) and shown by the caller.
struct Context {
  ShellState& state;
  std::ostream& out;
  std::ostream& err;
  LineReader& input;  // for answers to questions, such as DEL's
};

using Handler = void (*)(const SimpleCommand&, Context&);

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
