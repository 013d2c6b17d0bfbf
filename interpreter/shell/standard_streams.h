#pragma once
// The interpreter's standard output and error streams: every write goes through whole, and
// one that failed (a closed descriptor, a full disk behind the host's redirection) makes the
// interpreter end with a failure instead of a success.

#include <ostream>

#include "interpreter/shell/checked_output.h"

namespace interpreter {

class StandardStreams {
 public:
  StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  std::ostream& out() { return out_; }
  std::ostream& err() { return err_; }

  // The status to end with once the command or the prompt is done: `status`, or 1 when it
  // was 0 and a write to either stream failed. A failed output is reported on the error
  // stream, as a redirection's is ("Disk full", else the system's text).
  int ending_status(int status);

 private:
  CheckedOutput out_buffer_;
  CheckedOutput err_buffer_;
  std::ostream out_;
  std::ostream err_;
};

}  // namespace interpreter
