#pragma once
// `a | b | c`: the commands run side by side, each one's standard output the next
// one's standard input.

#include <functional>

#include "interpreter/command_line/parse_command_line.h"
#include "interpreter/commands/internal_commands.h"

namespace interpreter {

// Each command runs in a process of its own made by fork, internal commands too (so
// what they change there, such as SET, stays there), by `run_stage`, and ends with the
// status that returns; it waits for all of them with SIGINT and SIGQUIT ignored, and
// passes SIGTERM and SIGHUP on to every one (and then ends by that signal). The status
// is the last stage's (128 plus the signal's number when a signal ended it).
// Throws dos::Error when the pipes or the processes cannot be made.
Status run_piped(Pipeline& pipeline, const std::function<Status(SimpleCommand&)>& run_stage);

}  // namespace interpreter
