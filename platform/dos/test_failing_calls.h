#pragma once
// Faults that cannot be had on this machine, made by a seccomp filter: one system call
// failing with an errno of our choice, in this process and whatever it starts from now on.

#include <cstdint>
#include <optional>

namespace dos::test {

// Which descriptors the calls that fail are on.
enum class Descriptors : std::uint8_t {
  any,
  above_standard,  // from 3 up: the standard ones keep working
};

// From now on the system call `number` (SYS_write, SYS_clone) fails with `error`: every
// call, or those on the descriptors named, or those whose third argument (a write's byte
// count) is `third_argument`. The filter stays for good. Throws std::system_error when it
// cannot be set.
void fail_calls(long number, int error, Descriptors descriptors = Descriptors::any,
                std::optional<std::uint32_t> third_argument = std::nullopt);

}  // namespace dos::test
