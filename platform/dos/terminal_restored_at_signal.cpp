#include "platform/dos/terminal_restored_at_signal.h"

#include <unistd.h>

#include <csignal>

namespace dos {
namespace {

// What the handler reads; set before any handler is installed.
struct AtSignal {
  int fd = -1;
  termios normal{};
  volatile std::sig_atomic_t modes_taken = 0;
  volatile pid_t owner = 0;  // the process that took them
};
AtSignal at_signal;

extern "C" void put_back_and_end(int signal) {
  if (at_signal.modes_taken > 0 && ::getpid() == at_signal.owner) {
    ::tcsetattr(at_signal.fd, TCSANOW, &at_signal.normal);
  }
  // SA_RESETHAND put the default back on entry, and SA_NODEFER lets it come now.
  ::raise(signal);
}

}  // namespace

TerminalRestoredAtSignal::TerminalRestoredAtSignal(int fd, const termios& normal) {
  at_signal.fd = fd;
  at_signal.normal = normal;
  struct sigaction putting_back {};
  putting_back.sa_handler = put_back_and_end;
  putting_back.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  sigemptyset(&putting_back.sa_mask);
  for (const int signal : catchable_ending_signals()) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL) continue;
    if (::sigaction(signal, &putting_back, nullptr) == 0) installed_.push_back(signal);
  }
}

TerminalRestoredAtSignal::~TerminalRestoredAtSignal() {
  for (const int signal : installed_) std::signal(signal, SIG_DFL);
  at_signal.modes_taken = 0;
}

void TerminalRestoredAtSignal::taken() noexcept {
  if (at_signal.modes_taken == 0) at_signal.owner = ::getpid();
  at_signal.modes_taken = at_signal.modes_taken + 1;
}

void TerminalRestoredAtSignal::given_back() noexcept {
  if (at_signal.modes_taken > 0) at_signal.modes_taken = at_signal.modes_taken - 1;
}

}  // namespace dos
