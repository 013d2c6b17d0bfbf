// Starts the program given as its arguments with every fork (the clone system call)
// failing with EAGAIN, as when the user's process limit is reached (a seccomp filter).
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/dos/test_failing_calls.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "failing_fork: no program given\n");
    return 2;
  }
  try {
    dos::test::fail_calls(SYS_clone, EAGAIN);
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "failing_fork: %s\n", e.what());
    return 2;
  }
  ::execv(argv[1], argv + 1);
  std::fprintf(stderr, "failing_fork: cannot start %s: %s\n", argv[1], std::strerror(errno));
  return 127;
}
