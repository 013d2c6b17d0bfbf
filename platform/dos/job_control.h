#pragma once
// Job control as the user's shell does it: the process group it started is stopped and
// continued as one.

#include <sys/types.h>

namespace dos {

// Whether a stop of this process's group would be honoured: a shell with job control, in
// this session but outside the group, started it. A group without one (the terminal's
// first program, or under a shell without job control) is orphaned, and the system drops
// every stop signal sent to it.
bool job_control_available();

// Stops this process's whole group, as Ctrl-Z on the terminal does, and returns once it
// is continued (fg). The caller puts the terminal into its normal mode first.
void stop_job();

// Waits for `child` to end, as waitpid(child, &status, 0) does (EINTR retried); returns
// waitpid's result. A stop of the child alone (a signal sent to it from outside, while
// this job ran on) stops this whole group with it where a shell's job control can go on
// with it, so that the shell sees its job stopped and fg continues all of it; where nothing
// could continue it, the child is continued.
pid_t wait_for_end(pid_t child, int& status);

}  // namespace dos
