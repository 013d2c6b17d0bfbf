// Installed as C:\MENU\KORVELIN.EXE where no small file system can be mounted: it starts
// the program named by $FAILING_WRITES_PROGRAM with every write of exactly 255 bytes to a
// descriptor other than the standard ones failing with ENOSPC (a seccomp filter, inherited
// by whatever that program starts). The command lines the tests have the menu write are
// 255 bytes long, as the exit line is: so the disk is full just when the command file is
// written.
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/dos/test_failing_calls.h"

int main(int, char** argv) {
  const char* program = std::getenv("FAILING_WRITES_PROGRAM");
  if (program == nullptr) {
    std::fprintf(stderr, "failing_writes: FAILING_WRITES_PROGRAM is not set\n");
    return 2;
  }
  try {
    dos::test::fail_calls(SYS_write, ENOSPC, dos::test::Descriptors::above_standard, 255);
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "failing_writes: %s\n", e.what());
    return 2;
  }
  ::execv(program, argv);
  std::fprintf(stderr, "failing_writes: cannot start %s: %s\n", program, std::strerror(errno));
  return 2;
}
