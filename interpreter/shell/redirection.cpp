/*
 * Swaps descriptors 0 and 1 for a command's files and puts them back. The constructor opens the
 * files, keeps copies of the old descriptors and only then moves anything; `finish` restores them
 * and reports a failed write or close, while the destructor restores without a report.
 */
#include "interpreter/shell/redirection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/devices.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"

namespace interpreter {
namespace {

// A directory can be opened with O_RDONLY, so the open alone is not enough: fstat turns it away.
dos::File open_input(const std::string& dos_path) {
  if (const auto device = dos::device_at(dos_path)) return dos::open_device_for_reading(*device);
  const auto host = dos::resolve_file(dos_path);
  dos::File file(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (!file.is_open() || ::fstat(file.fd(), &st) != 0 || S_ISDIR(st.st_mode))
    throw dos::Error(dos::Code::access_denied);
  return file;
}

dos::File open_output(const std::string& dos_path, bool append) {
  if (const auto device = dos::device_at(dos_path)) return dos::open_device_for_writing(*device);
  auto file = dos::open_read_write(dos_path);
  // The position is set once, at the end as it is now; without `append` the file is cut to length
  // 0 instead.
  if (append) {
    ::lseek(file.fd(), 0, SEEK_END);
  } else if (::ftruncate(file.fd(), 0) != 0) {
    throw dos::Error(dos::Code::access_denied);
  }
  return file;
}

// The copy gets the lowest free number from 10 up, clear of the standard descriptors, and
// close-on-exec keeps it from the programs started.
dos::File copy_of(int fd) {
  dos::File copy(::fcntl(fd, F_DUPFD_CLOEXEC, 10));
  if (!copy.is_open()) throw dos::Error(dos::Code::too_many_open_files);
  return copy;
}

dos::Error failed_write(int error) {
  const bool full = error == ENOSPC || error == EDQUOT;
  return dos::Error(write_failure_text(error),
                    full ? dos::Code::disk_full : dos::Code::host_failure);
}

}  // namespace

Redirection::Redirection(const SimpleCommand& command, std::ostream& current) {
  if (!command.input && !command.output) return;  // nothing to open, no descriptor moves
  dos::File input;
  if (command.input) input = open_input(*command.input);
  if (command.output) output_ = open_output(*command.output, command.append);
  if (input.is_open()) saved_input_ = copy_of(STDIN_FILENO);
  if (output_.is_open()) saved_output_ = copy_of(STDOUT_FILENO);
  // Text still buffered belongs to the old output; flushed after the dup2 it would land in the
  // file.
  current.flush();
  if (input.is_open()) ::dup2(input.fd(), STDIN_FILENO);
  if (output_.is_open()) {
    ::dup2(output_.fd(), STDOUT_FILENO);
    // This descriptor and stdout share one file position, so an internal command's text and a
    // program's follow each other.
    checked_.emplace(output_.fd());
    stream_.emplace(&*checked_);
  }
}

Redirection::~Redirection() { restore(); }

// Emptying each saved descriptor makes a second call harmless, as when the destructor runs after
// `finish`.
void Redirection::restore() noexcept {
  if (stream_) stream_->flush();
  if (saved_input_.is_open()) {
    ::dup2(saved_input_.fd(), STDIN_FILENO);
    saved_input_ = {};
  }
  if (saved_output_.is_open()) {
    ::dup2(saved_output_.fd(), STDOUT_FILENO);
    saved_output_ = {};
  }
}

void Redirection::finish() {
  restore();
  // Read after `restore`, whose flush may be the write that fails. A write failure is reported
  // ahead of a close failure.
  const int write_failure = checked_ ? checked_->failure() : 0;
  int close_failure = 0;
  if (output_.is_open() && ::close(output_.release()) != 0) close_failure = errno;
  if (write_failure != 0) throw failed_write(write_failure);
  if (close_failure != 0) throw failed_write(close_failure);
}

}  // namespace interpreter
