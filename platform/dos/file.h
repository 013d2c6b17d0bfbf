#pragma once
// An open host file descriptor, closed when it goes, and the DOS message for a failed write.

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// An open host file; closed when it goes.
class File {
 public:
  File() = default;
  explicit File(int fd) : fd_(fd) {}
  File(File&& other) noexcept : fd_(other.release()) {}
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  int release();
  // Closes now; the descriptor is gone either way. Throws Error("Disk full") or
  // Error("Path/File access error") when the close reports that what was written did not
  // all reach the file. The destructor closes without a report: a writer calls close().
  void close();

  std::size_t read(std::span<char> buf);  // bytes read, 0 at the end; throws Error
  void write(std::string_view bytes);     // all of them; throws Error
  void seek(std::size_t offset);

 private:
  void drop() noexcept;

  int fd_ = -1;
};

// The code of a failed write or close: "Disk full" when the disk or the quota is
// full, else "Path/File access error".
Code write_error(int error);

}  // namespace dos
