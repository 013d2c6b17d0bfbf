#pragma once
// Ctrl-C held back while a command works, so that it ends between two steps, never within
// one: a file half copied or a batch half placed.

#include <signal.h>

namespace utils {

// SIGINT blocked for its life (the mask before back at its end); interrupted() takes one
// that came meanwhile.
class HeldInterrupt {
 public:
  HeldInterrupt();
  ~HeldInterrupt();
  HeldInterrupt(const HeldInterrupt&) = delete;
  HeldInterrupt& operator=(const HeldInterrupt&) = delete;

  // Whether a SIGINT came since the last call (it is taken: it does not end the process).
  bool interrupted();

 private:
  sigset_t saved_{};
  bool seen_ = false;
};

}  // namespace utils
