#pragma once
// SIGINT and SIGQUIT ignored while a program waits for its child.

#include <signal.h>

namespace dos {

// SIGINT and SIGQUIT ignored for its life, the earlier handling back at its end. Whoever
// waits for a child waits under one: as on DOS, Ctrl-C ends the running program only.
class InterruptsIgnored {
 public:
  InterruptsIgnored();
  ~InterruptsIgnored();
  InterruptsIgnored(const InterruptsIgnored&) = delete;
  InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;

 private:
  struct sigaction saved_int_ {};
  struct sigaction saved_quit_ {};
};

}  // namespace dos
