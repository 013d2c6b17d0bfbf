#include "interpreter/shell/standard_streams.h"

#include <unistd.h>

namespace interpreter {

StandardStreams::StandardStreams()
    // A write that failed (a terminal gone for a moment) does not silence those after it.
    : out_buffer_(STDOUT_FILENO, CheckedOutput::AfterFailure::try_each),
      err_buffer_(STDERR_FILENO, CheckedOutput::AfterFailure::try_each),
      out_(&out_buffer_),
      err_(&err_buffer_) {
  err_.setf(std::ios::unitbuf);
}

int StandardStreams::ending_status(int status) {
  out_.flush();
  if (const int error = out_buffer_.failure(); error != 0)
    err_ << write_failure_text(error) << '\n';
  err_.flush();
  const bool failed = out_buffer_.failure() != 0 || err_buffer_.failure() != 0;
  return failed && status == 0 ? 1 : status;
}

}  // namespace interpreter
