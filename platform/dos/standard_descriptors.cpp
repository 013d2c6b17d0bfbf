#include "platform/dos/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

namespace dos {

void open_closed_standard_descriptors() {
  // An open takes the lowest free number: while that is 0, 1 or 2 it filled a closed one.
  for (;;) {
    const int fd = ::open("/dev/null", O_RDWR);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "/dev/null");
    if (fd > 2) {
      ::close(fd);
      return;
    }
  }
}

}  // namespace dos
