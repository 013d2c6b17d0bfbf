#include "platform/dos/job_control.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/process_stat.h"

namespace dos {

// The group's members here are one line of parents and children (the launcher, the menu,
// the interpreter, a program, a pipe's stages): the group has a shell with job control
// when the first parent up that line outside the group is in the same session.
bool job_control_available() {
  const pid_t group = ::getpgrp();
  const pid_t session = ::getsid(0);
  auto at = process_stat(::getpid());
  if (!at) return false;
  while (at->parent > 1) {
    const auto parent = process_stat(at->parent);
    if (!parent) return false;
    if (parent->group != group) return parent->session == session;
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
    const auto now = process_stat(child);
    if (!now || now->state != 'T') continue;
    if (job_control_available()) {
      stop_job();
    } else {
      ::kill(child, SIGCONT);
    }
  }
}

}  // namespace dos
