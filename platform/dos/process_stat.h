#pragma once
// What /proc says of a process: its state, parent, group, session and start time.

#include <sys/types.h>

#include <optional>

namespace dos {

struct ProcessStat {
  char state = 0;
  pid_t parent = 0;
  pid_t group = 0;
  pid_t session = 0;
  // Clock ticks since boot: with the pid it names one process, whatever pid is used again.
  unsigned long long started = 0;
};

// From /proc/PID/stat, read with one system call and no stream (the launcher, which
// stays under every program, links no stream library); nothing when it cannot be read.
std::optional<ProcessStat> process_stat(pid_t pid);

}  // namespace dos
