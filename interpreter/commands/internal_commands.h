#pragma once
// The commands the interpreter carries out itself, by name.

#include <cstdint>
#include <string_view>

#include "interpreter/command_line/parse_command_line.h"
#include "interpreter/commands/command_context.h"
#include "interpreter/commands/command_help.h"

namespace interpreter {

// How a command reads the switches of its tail.
enum class Switches : std::uint8_t {
  none,     // it takes none: any but "/?" is "Invalid switch - /X" before it runs (CD, TYPE)
  own,      // it reads its own through dos::Tail (DIR, COPY, MOVE)
  ignored,  // what follows its name is not read (PAUSE, SHIFT, EXIT)
  // It keeps its text as typed (ECHO, SET, IF, a DOSKEY macro, ...): a '/' in it is text.
  text,
};

struct InternalCommand {
  std::string_view name;  // upper case
  Handler run;
  bool takes_paths = true;  // its arguments are DOS paths, in code page 437
  // It gets its line whole, as typed: `rest` is all of it after the name, neither split at
  // `|` nor redirected (IF, FOR, REM), since what it holds is a command line of its own.
  bool takes_line = false;
  // Its redirections are carried out though its line is not (REM), as DOS reads them
  // before the command.
  bool redirects = false;
  // "/?" anywhere among its switches asks for its help; in a text, only as its first word.
  Switches switches = Switches::none;
};

// The help a command's tail asks for with "/?", else nullptr. Throws dos::Error
// "Invalid switch - /X" for a switch given to a command that takes none.
const CommandHelp* check_switches(const InternalCommand& command, std::string_view rest);

// The internal command a simple command names, or nullptr for a program. As on DOS, a
// name may run straight into its first argument after \ / . = or ; ("cd..", "cd\",
// "echo.", "dir/a", "path;"): the command is then split there, the rest becoming the
// first argument and the start of `rest`. A bare drive ("D:") is the drive change.
const InternalCommand* find_internal(SimpleCommand& command);

// The command that takes its line whole which `line` begins with, or nullptr; `command`
// gets its name and the rest of the line, in the room it had.
const InternalCommand* find_line_command(std::string_view line, SimpleCommand& command);

}  // namespace interpreter
