#pragma once
// Job control as the user's shell does it: the process group it started is stopped and
// continued as one.

namespace dos {

// Whether a stop of this process's group would be honoured: a shell with job control, in
// this session but outside the group, started it. A group without one (the terminal's
// first program, or under a shell without job control) is orphaned, and the system drops
// every stop signal sent to it.
bool job_control_available();

// Stops this process's whole group, as Ctrl-Z on the terminal does, and returns once it
// is continued (fg). The caller puts the terminal into its normal mode first.
void stop_job();

}  // namespace dos
