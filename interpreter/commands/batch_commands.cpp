// REM, GOTO, SHIFT and CALL: the commands of batch files. At the prompt GOTO and SHIFT do
// nothing, as on DOS.

#include "interpreter/batch/batch_file.h"
#include "interpreter/command_line/command_error.h"
#include "interpreter/commands/command_handlers.h"
#include "platform/dos/blanks.h"

namespace interpreter {

// A remark: nothing is carried out but its redirections (the shell's), nothing piped.
Status rem_command(const SimpleCommand&, Context&) { return status_ok; }

// GOTO LABEL (or :LABEL): the batch file goes on after the label. Without it the batch
// file ends with "Label not found".
Status goto_command(const SimpleCommand& command, Context& context) {
  auto* batch = context.state.batch;
  if (!batch) return status_ok;
  if (command.words.size() < 2 || !batch->go_to(command.words[1])) {
    batch->end();
    throw CommandError(Code::label_not_found);
  }
  return status_ok;
}

Status shift_command(const SimpleCommand&, Context& context) {
  if (auto* batch = context.state.batch) batch->shift();
  return status_ok;
}

// CALL NAME ARGS: a batch file runs and the one that called it goes on after it; any other
// command runs as it would without CALL.
Status call_command(const SimpleCommand& command, Context& context) {
  const auto line = dos::trim_blanks_and_tabs(command.rest);
  if (line.empty()) return status_ok;
  return context.runner.run_line(line, BatchStart::call);
}

}  // namespace interpreter
