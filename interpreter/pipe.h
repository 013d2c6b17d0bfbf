#pragma once
// `a | b | c`: the commands run side by side, each one's standard output the next
// one's standard input.

#include <functional>

#include "interpreter/command_line.h"

namespace interpreter {

// Each command runs in a process of its own made by fork, internal commands too (so
// what they change there, such as SET, stays there), by `run_stage`; it waits for all
// of them with SIGINT and SIGQUIT ignored. Throws dos::Error when the pipes or the
// processes cannot be made.
void run_piped(Pipeline& pipeline, const std::function<void(SimpleCommand&)>& run_stage);

}  // namespace interpreter
