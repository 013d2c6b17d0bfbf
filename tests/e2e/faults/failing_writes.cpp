// Installed as C:\MENU\KORVELIN.EXE where no small file system can be mounted: it starts
// the program named by $FAILING_WRITES_PROGRAM with every write of exactly 255 bytes to a
// descriptor other than the standard ones failing with ENOSPC (a seccomp filter, inherited
// by whatever that program starts). The command lines the tests have the menu write are
// 255 bytes long, as the exit line is: so the disk is full just when the command file is
// written.
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

int main(int, char** argv) {
  const char* program = std::getenv("FAILING_WRITES_PROGRAM");
  if (program == nullptr) {
    std::fprintf(stderr, "failing_writes: FAILING_WRITES_PROGRAM is not set\n");
    return 2;
  }
  constexpr unsigned int full = SECCOMP_RET_ERRNO | (ENOSPC & SECCOMP_RET_DATA);
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_write, 0, 5),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
      BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 3, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 255, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, full),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program_filter{static_cast<unsigned short>(std::size(filter)), filter};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program_filter) != 0) {
    std::fprintf(stderr, "failing_writes: cannot set the seccomp filter: %s\n",
                 std::strerror(errno));
    return 2;
  }
  ::execv(program, argv);
  std::fprintf(stderr, "failing_writes: cannot start %s: %s\n", program, std::strerror(errno));
  return 2;
}
