#pragma once
// The start every command of C:\DOS shares: standard descriptors made open, --help and /?
// answered, the DOS session joined (or booted) for a command that names files, the command
// run on the standard streams. A filter (SORT, CHOICE) needs no session, and starts faster.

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
  int failed;        // the exit status when the session cannot be had
  bool uses_drives;  // it names files by DOS paths: the session is joined (or booted) first
};

int run_command_program(int argc, char** argv, const CommandProgram& program);

}  // namespace utils
