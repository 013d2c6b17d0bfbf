#pragma once
// What "/?" shows for each internal command: what it does, how it is written, and a line
// for each of its parameters and switches.

#include <span>
#include <string>
#include <string_view>

namespace interpreter {

struct CommandHelp {
  std::string_view summary;  // what the command does, in one line
  std::string_view syntax;
  std::span<const std::string_view> lines;  // one per parameter or switch
};

// The help of a command by its name in upper case ("DIR", "CHDIR"); nullptr for none.
const CommandHelp* help_for(std::string_view name);

// The help as "/?" writes it: the summary, a blank line, the syntax, a blank line, then
// the lines, each ended by a line end.
std::string help_text(const CommandHelp& help);

}  // namespace interpreter
