#include "interpreter/shell/checked_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/error.h"

namespace interpreter {

namespace {

// A descriptor a program left non-blocking: the write waits until it can go on.
void wait_until_writable(int fd) {
  pollfd writable{fd, POLLOUT, 0};
  while (::poll(&writable, 1, -1) < 0 && errno == EINTR) {}
}

}  // namespace

void CheckedOutput::write_out(const char* text, std::size_t count) {
  if (failure_ != 0 && after_ == AfterFailure::drop_rest) return;
  while (count > 0) {
    const ssize_t n = ::write(fd_, text, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait_until_writable(fd_);
      continue;
    }
    if (n <= 0) {
      if (failure_ == 0) failure_ = n < 0 ? errno : EIO;
      return;
    }
    text += n;
    count -= static_cast<std::size_t>(n);
  }
}

void CheckedOutput::write_buffer() {
  write_out(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  write_buffer();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int CheckedOutput::sync() {
  if (pptr() != pbase()) write_buffer();  // a flush per batch line, mostly of nothing
  return 0;  // a failure is kept for whoever asks, and the stream stays usable
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count) {
  if (count <= 0) return 0;  // an empty text may come without its bytes (nullptr)
  const auto size = static_cast<std::size_t>(count);
  if (size > static_cast<std::size_t>(epptr() - pptr())) {
    write_buffer();
    // A text as large as the buffer goes as it is; a smaller one starts the next block.
    if (size >= buffer_.size()) {
      write_out(text, size);
      return count;
    }
  }
  std::memcpy(pptr(), text, size);
  pbump(static_cast<int>(count));
  return count;
}

std::string write_failure_text(int error) {
  if (error == ENOSPC || error == EDQUOT) return dos::message::disk_full;
  return std::strerror(error);
}

}  // namespace interpreter
