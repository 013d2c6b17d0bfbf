#pragma once
// The start every command of C:\DOS shares: standard descriptors made open, --help and /?
// answered, the DOS session joined (or booted), the command run on the standard streams.

#include <string>
#include <string_view>
#include <vector>

#include "utils/streams.h"

namespace utils {

using Command = int (*)(const std::vector<std::string>& args, Streams& streams);

struct CommandProgram {
  std::string_view name;   // "find"
  std::string_view usage;  // the lines --help and /? show
  Command command;
  int failed;  // the exit status when the session cannot be had
};

int run_command_program(int argc, char** argv, const CommandProgram& program);

}  // namespace utils
