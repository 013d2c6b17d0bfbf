#pragma once
// What /proc says of a process: its memory, its open descriptors, its children.

#include <sys/types.h>

#include <string>
#include <vector>

namespace soak {

struct ProcessFigures {
  long rss_kb = -1;                      // VmRSS
  long hwm_kb = -1;                      // VmHWM, the peak of VmRSS
  std::vector<std::string> descriptors;  // "3 -> /dev/pts/4", in descriptor order
};

ProcessFigures figures_of(pid_t pid);
std::vector<pid_t> children_of(pid_t pid);
// Its command line, the arguments separated by blanks.
std::string command_of(pid_t pid);

}  // namespace soak
