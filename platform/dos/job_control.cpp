#include "platform/dos/job_control.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <sstream>
#include <string>

namespace dos {
namespace {

struct ProcessGroupOf {
  char state = 0;
  pid_t parent = 0;
  pid_t group = 0;
  pid_t session = 0;
};

// From /proc/PID/stat: "pid (name) state ppid pgrp session ..."; the name may hold any
// byte, so the fields are read after its last ')'.
bool read_process(pid_t pid, ProcessGroupOf& out) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto name_end = line.rfind(')');
  if (name_end == std::string::npos) return false;
  std::istringstream fields(line.substr(name_end + 1));
  return static_cast<bool>(fields >> out.state >> out.parent >> out.group >> out.session);
}

}  // namespace

// The group's members here are one line of parents and children (the launcher, the menu,
// the interpreter, a program, a pipe's stages): the group has a shell with job control
// when the first parent up that line outside the group is in the same session.
bool job_control_available() {
  const pid_t group = ::getpgrp();
  const pid_t session = ::getsid(0);
  ProcessGroupOf at;
  if (!read_process(::getpid(), at)) return false;
  while (at.parent > 1) {
    ProcessGroupOf parent;
    if (!read_process(at.parent, parent)) return false;
    if (parent.group != group) return parent.session == session;
    at = parent;
  }
  return false;
}

void stop_job() { ::kill(0, SIGTSTP); }

pid_t wait_for_end(pid_t child, int& status) {
  while (true) {
    const pid_t waited = ::waitpid(child, &status, WUNTRACED);
    if (waited < 0 && errno == EINTR) continue;
    if (waited < 0 || !WIFSTOPPED(status)) return waited;
    // A stop of the whole job (Ctrl-Z) stopped this process too: once it goes on, fg has
    // continued the child already, and there is nothing to do.
    ProcessGroupOf now;
    if (!read_process(child, now) || now.state != 'T') continue;
    if (job_control_available()) {
      stop_job();
    } else {
      ::kill(child, SIGCONT);
    }
  }
}

}  // namespace dos
