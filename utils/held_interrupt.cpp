#include "utils/held_interrupt.h"

#include <ctime>

namespace utils {
namespace {

sigset_t just_sigint() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

HeldInterrupt::HeldInterrupt() {
  const sigset_t set = just_sigint();
  ::sigprocmask(SIG_BLOCK, &set, &saved_);
}

HeldInterrupt::~HeldInterrupt() {
  interrupted();  // taken, so that the mask put back does not end the process after all
  ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

bool HeldInterrupt::interrupted() {
  const sigset_t set = just_sigint();
  const struct timespec now {};
  while (::sigtimedwait(&set, nullptr, &now) == SIGINT) seen_ = true;
  const bool seen = seen_;
  seen_ = false;
  return seen;
}

}  // namespace utils
