#include "platform/dos/test_failing_calls.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

#include <cerrno>
#include <cstddef>
#include <system_error>
#include <vector>

namespace dos::test {
namespace {

// A test of one word of the call's data: when it fails, the program jumps to its
// "allow" at the end, which the jump's offset is filled in for.
struct Condition {
  std::uint32_t offset;
  std::uint16_t jump;  // BPF_JEQ or BPF_JGE
  std::uint32_t value;
};

std::vector<sock_filter> filter_of(long number, int error, Descriptors descriptors,
                                   std::optional<std::uint32_t> third_argument) {
  std::vector<Condition> conditions{
      {offsetof(seccomp_data, nr), BPF_JEQ, static_cast<std::uint32_t>(number)}};
  if (descriptors == Descriptors::above_standard)
    conditions.push_back({offsetof(seccomp_data, args[0]), BPF_JGE, 3});
  if (third_argument)
    conditions.push_back({offsetof(seccomp_data, args[2]), BPF_JEQ, *third_argument});
  std::vector<sock_filter> program;
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const Condition& c = conditions[i];
    // What is left after this jump: two instructions for each condition after it, then
    // the failing return; the allowing return follows.
    const auto to_allow = static_cast<std::uint8_t>(2 * (conditions.size() - i - 1) + 1);
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, c.offset));
    program.push_back(BPF_JUMP(BPF_JMP | c.jump | BPF_K, c.value, 0, to_allow));
  }
  const auto fail = static_cast<std::uint32_t>(SECCOMP_RET_ERRNO | (error & SECCOMP_RET_DATA));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, fail));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  return program;
}

}  // namespace

void fail_calls(long number, int error, Descriptors descriptors,
                std::optional<std::uint32_t> third_argument) {
  std::vector<sock_filter> program = filter_of(number, error, descriptors, third_argument);
  const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot set the seccomp filter");
  }
}

}  // namespace dos::test
