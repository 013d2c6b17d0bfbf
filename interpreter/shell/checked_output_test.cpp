// CheckedOutput over a socket that keeps each write a message of its own, so that the
// writes themselves are seen.
#include "interpreter/shell/checked_output.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace interpreter {
namespace {

TEST(CheckedOutput, LinesGoInWholeBlocksAndALargeTextAsItIs) {
  std::array<int, 2> ends{};
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()), 0);
  const std::string line(45, 'l');
  const std::string large(20000, 'L');
  std::string sent;
  {
    CheckedOutput buffer(ends[0]);
    std::ostream out(&buffer);
    const auto lines = [&](int count) {
      for (int i = 0; i < count; ++i) {
        out << line << '\n';
        sent += line + '\n';
      }
    };
    lines(500);
    out << large;
    sent += large;
    lines(300);
    out.flush();
    EXPECT_EQ(buffer.failure(), 0);
  }
  ::close(ends[0]);
  std::string received;
  std::vector<std::size_t> writes;
  std::vector<char> message(64 << 10);
  for (ssize_t n; (n = ::recv(ends[1], message.data(), message.size(), 0)) > 0;) {
    writes.push_back(static_cast<std::size_t>(n));
    received.append(message.data(), static_cast<std::size_t>(n));
  }
  ::close(ends[1]);
  EXPECT_EQ(received, sent);
  // The buffer holds 8 KiB: 178 lines of 46 bytes.
  EXPECT_EQ(writes, (std::vector<std::size_t>{8188, 8188, 6624, 20000, 8188, 5612}));
}

}  // namespace
}  // namespace interpreter
