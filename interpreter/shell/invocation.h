#pragma once
// What the interpreter was asked to do by its command tail.

#include <string>
#include <string_view>
#include <variant>

namespace interpreter {

struct Interactive {
  bool autoexec = false;  // "/P": C:\AUTOEXEC.BAT first
};                        // empty tail: the prompt until EXIT
struct OneCommand {
  std::string command;
  bool autoexec = false;
};                // "/C command": that command, then end
struct Usage {};  // "/?" before any command

using Invocation = std::variant<Interactive, OneCommand, Usage>;

// The switches are read as every command's: "/C" (either case, a value joined to it or not)
// takes the rest of the tail, its leading blanks skipped, as the one command; "/P" before it
// asks for AUTOEXEC.BAT. Throws dos::Error: "Invalid switch - /X" for any other switch,
// "Invalid parameter - X" for a word that is none.
Invocation parse_invocation(std::string_view tail);

}  // namespace interpreter
