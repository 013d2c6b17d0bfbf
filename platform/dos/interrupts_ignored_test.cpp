#include "platform/dos/interrupts_ignored.h"

#include <gtest/gtest.h>
#include <csignal>
#include <string>

#include "platform/dos/test_support.h"

namespace dos {
namespace {

volatile sig_atomic_t caught = 0;

// Notes each signal as a digit: 1 for SIGINT, 2 for SIGQUIT.
extern "C" void note_signal(int signal) { caught = caught * 10 + (signal == SIGINT ? 1 : 2); }

// Nested guards: the signals stay ignored until the outer one goes, then the handlers of
// before are back.
TEST(InterruptsIgnored, IgnoredWhileAGuardLivesThenHandledAsBefore) {
  const std::string result = test::in_child([] {
    struct sigaction note {};
    note.sa_handler = note_signal;
    sigemptyset(&note.sa_mask);
    ::sigaction(SIGINT, &note, nullptr);
    ::sigaction(SIGQUIT, &note, nullptr);
    {
      const InterruptsIgnored outer;
      {
        const InterruptsIgnored inner;
        std::raise(SIGINT);
      }
      std::raise(SIGQUIT);
      std::raise(SIGINT);
    }
    const std::string while_ignored = std::to_string(caught);
    std::raise(SIGINT);
    std::raise(SIGQUIT);
    return while_ignored + " " + std::to_string(caught);
  });
  EXPECT_EQ(result, "0 12");
}

}  // namespace
}  // namespace dos
