/*
 * Builds the list of catchable signals at run time, and gives the thread that constructs
 * AlternateSignalStack a stack for its handlers. An empty stack_ means that nothing was set up
 * here, and the destructor goes by that.
 */
#include "platform/dos/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace dos {
namespace {

constexpr std::array standard = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                 SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                 SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};

// The C library keeps the first real-time signals for itself: SIGRTMIN is a call.
std::vector<int> listed() {
  std::vector<int> signals(standard.begin(), standard.end());
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

constexpr std::size_t least_stack = 64 * 1024;

}  // namespace

std::span<const int> catchable_ending_signals() {
  static const std::vector<int> signals = listed();
  return signals;
}

AlternateSignalStack::AlternateSignalStack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
  const long wanted = ::sysconf(_SC_SIGSTKSZ);
  // sysconf() gives -1 when it knows no size; that counts as 0, and the 64 KiB minimum holds.
  const std::size_t size = std::max(least_stack, wanted > 0 ? static_cast<std::size_t>(wanted) : 0);
  stack_ = std::make_unique_for_overwrite<char[]>(size);
  stack_t own{};
  own.ss_sp = stack_.get();
  own.ss_size = size;
  if (::sigaltstack(&own, nullptr) != 0) stack_.reset();
}

AlternateSignalStack::~AlternateSignalStack() {
  // The stack is switched off before its memory goes: stack_ is freed only after this body.
  if (!stack_) return;
  stack_t off{};
  off.ss_flags = SS_DISABLE;
  ::sigaltstack(&off, nullptr);
}

}  // namespace dos
