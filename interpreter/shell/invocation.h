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
};  // "/C command": that command, then end
struct BadSwitch {
  std::string word;
};  // anything else

using Invocation = std::variant<Interactive, OneCommand, BadSwitch>;

// Leading blanks are skipped; "/C" (either case) takes the rest of the tail, its
// leading blanks skipped, as the one command; "/P" before it (or alone) asks for
// AUTOEXEC.BAT.
Invocation parse_invocation(std::string_view tail);

}  // namespace interpreter
