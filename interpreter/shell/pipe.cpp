#include "interpreter/shell/pipe.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dos/ending_signals_passed_on.h"
#include "platform/dos/error.h"
#include "platform/dos/interrupts_ignored.h"
#include "platform/dos/job_control.h"
#include "platform/dos/text_file.h"

namespace interpreter {
namespace {

// The system's own text: the program start's table has no word for a process limit.
[[noreturn]] void fail(int cause) {
  throw dos::Error(std::strerror(cause), dos::Code::host_failure);
}

struct Pipe {
  dos::File read_end;
  dos::File write_end;
};

Pipe make_pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) fail(errno);
  return {dos::File(fds[0]), dos::File(fds[1])};
}

// In the child: the stage's ends of the pipes as its standard streams, then the
// command; it ends without running the parent's destructors (the session is the
// parent's).
[[noreturn]] void run_child(SimpleCommand& command, dos::File& input, Pipe& output,
                            const std::function<Status(SimpleCommand&)>& run_stage) {
  if (input.is_open()) ::dup2(input.fd(), STDIN_FILENO);
  if (output.write_end.is_open()) ::dup2(output.write_end.fd(), STDOUT_FILENO);
  // Dropped, not closed: a pipe end's close has nothing to report, and nothing may throw
  // here, in the child.
  input = {};
  output = {};
  ::_exit(run_stage(command));
}

Status status_of(int wait_status) {
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : status_failed;
}

// The children keep the interpreter's own handling of Ctrl-C; only the waiting ignores it.
// The status is the last child's.
Status wait_for(const std::vector<pid_t>& children) {
  const dos::InterruptsIgnored ignored_while_waiting;
  Status last = status_failed;
  for (const pid_t child : children) {
    int status = 0;
    const pid_t waited = dos::wait_for_end(child, status);
    last = waited < 0 ? status_failed : status_of(status);
  }
  return last;
}

}  // namespace

Status run_piped(Pipeline& pipeline, const std::function<Status(SimpleCommand&)>& run_stage) {
  std::vector<pid_t> children;
  dos::File input;  // the read end of the pipe before the stage
  // SIGTERM and SIGHUP end every stage, then the interpreter, as they end one program.
  dos::EndingSignalsPassedOn passed_on(pipeline.size());
  try {
    for (std::size_t i = 0; i < pipeline.size(); ++i) {
      Pipe output = i + 1 < pipeline.size() ? make_pipe() : Pipe{};
      const pid_t child = ::fork();
      if (child < 0) fail(errno);
      if (child == 0) {
        passed_on.put_back_in_child();
        run_child(pipeline[i], input, output, run_stage);
      }
      children.push_back(child);
      passed_on.pass_on_to(child);
      input = std::move(output.read_end);
    }
  } catch (...) {
    input = {};
    wait_for(children);
    passed_on.end_if_signalled();
    throw;
  }
  input = {};
  const Status status = wait_for(children);
  passed_on.end_if_signalled();
  return status;
}

}  // namespace interpreter
