#pragma once
// A pseudo-terminal of 80x25 whose output is counted, for the bytes a frame sends.

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

namespace bench {

struct CountedPty {
  int master = -1;
  int slave = -1;

  CountedPty() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (::openpty(&master, &slave, nullptr, nullptr, &ws) != 0) std::abort();
    ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~CountedPty() {
    ::close(master);
    ::close(slave);
  }
  CountedPty(const CountedPty&) = delete;
  CountedPty& operator=(const CountedPty&) = delete;

  // The bytes written since the last call.
  std::size_t drain() const {
    std::size_t total = 0;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(master, buf, sizeof buf)) > 0) total += static_cast<std::size_t>(n);
    return total;
  }
};

}  // namespace bench
