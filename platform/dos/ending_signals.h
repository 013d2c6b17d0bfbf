#pragma once
// The signals a handler may catch whose default action ends the process, and an
// alternate stack for their handlers.

#include <cstddef>
#include <memory>
#include <span>

namespace dos {

// HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM XCPU XFSZ VTALRM PROF
// SYS, then the real-time signals: every way out of a process but SIGKILL that a program
// which changed the terminal can put it back on.
std::span<const int> catchable_ending_signals();

// While it lives, handlers installed with SA_ONSTACK run on a stack of their own, so that
// one runs even when the process's stack is used up (a SIGSEGV from endless recursion).
// Where one is set up already, that one stays. Its pages are touched only by a handler that
// runs: the stack is not filled.
class AlternateSignalStack {
 public:
  AlternateSignalStack();
  ~AlternateSignalStack();
  AlternateSignalStack(const AlternateSignalStack&) = delete;
  AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

 private:
  std::unique_ptr<char[]> stack_;
};

}  // namespace dos
