/*
 * Gathers a command's output in memory and writes it once 64 KiB have come together or flush() is
 * called. A failed write is thrown from there; the destructor ignores it, so a command must flush
 * last to learn of it.
 */
#include "utils/output.h"

#include <unistd.h>
#include <cerrno>

#include "platform/dos/control_bytes.h"
#include "platform/dos/error.h"

namespace utils {
namespace {

constexpr std::size_t piece = 64 * 1024;

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

Output::Output(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {}

Output::~Output() { write_all(fd_, pending_); }

Output& Output::operator<<(std::string_view bytes) {
  pending_ += bytes;
  // A terminal sees each piece as soon as it is whole: a question waits for an answer.
  if (pending_.size() >= piece) flush();
  return *this;
}

Output& Output::shown(std::string_view name) {
  return *this << (terminal_ ? dos::without_control_bytes(name, '?') : std::string(name));
}

void Output::flush() {
  const bool written = write_all(fd_, pending_);
  // Saved before clear() could change errno. The text is dropped even on failure, so the
  // destructor does not try it again.
  const int error = errno;
  pending_.clear();
  if (!written)
    throw error == ENOSPC ? dos::Error(dos::Code::disk_full)
                          : dos::Error("Write fault", dos::Code::write_fault);
}

}  // namespace utils
