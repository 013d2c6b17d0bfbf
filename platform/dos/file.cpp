/*
 * Owns one host descriptor, -1 meaning none, and turns failed system calls into Error. Closing
 * goes through release(), which clears fd_ first, so no descriptor is closed twice.
 */
#include "platform/dos/file.h"

#include <unistd.h>
#include <cerrno>

#include "platform/dos/error.h"

namespace dos {

Code write_error(int error) {
  return error == ENOSPC || error == EDQUOT ? Code::disk_full : Code::access_denied;
}

File& File::operator=(File&& other) noexcept {
  // Without this test a self-move would close the descriptor and leave the file empty.
  if (this != &other) {
    drop();
    fd_ = other.release();
  }
  return *this;
}

File::~File() { drop(); }

int File::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void File::close() {
  if (fd_ < 0) return;
  // Linux releases the descriptor even when close fails (EINTR too): never close it twice.
  if (::close(release()) != 0) throw Error(write_error(errno));
}

void File::drop() noexcept {
  // The result is ignored, since the destructor and the noexcept move cannot throw.
  if (fd_ >= 0) ::close(release());
}

std::size_t File::read(std::span<char> buf) {
  for (;;) {
    const ssize_t n = ::read(fd_, buf.data(), buf.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw Error(Code::access_denied);
  }
}

void File::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(write_error(errno));
    // A write may be short: if 4 of 10 bytes went out, the loop continues with the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void File::seek(std::size_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) throw Error(Code::access_denied);
}

}  // namespace dos
