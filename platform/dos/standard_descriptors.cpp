#include "platform/dos/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

namespace dos {

void open_closed_standard_descriptors() {
  // An open takes the lowest free number: while that is 0, 1 or 2 it filled a closed one.
  // Open for reading only, so that a write to a stream that was closed still fails (EBADF)
  // as it would have, and is not taken for one that went through.
  for (;;) {
    const int fd = ::open("/dev/null", O_RDONLY);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "/dev/null");
    if (fd > 2) {
      ::close(fd);
      return;
    }
  }
}

}  // namespace dos
