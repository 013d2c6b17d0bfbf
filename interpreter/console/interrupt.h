#pragma once
// Ctrl-C in the interpreter: it cancels the line being typed or the internal command
// running, never the interpreter itself. (While a program runs, the interpreter ignores
// it and the program gets it.)

#include <signal.h>

namespace interpreter {

// Catches SIGINT for its life, without restarting the read it interrupts, and ignores
// SIGQUIT; the earlier handling comes back at its end.
class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

 private:
  struct sigaction saved_int_ {};
  struct sigaction saved_quit_ {};
};

// Whether Ctrl-C came since the last clear_interrupt().
bool interrupted();
void clear_interrupt();

}  // namespace interpreter
