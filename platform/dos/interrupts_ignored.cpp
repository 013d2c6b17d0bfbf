/*
 * Swaps the process's handling of both signals for SIG_IGN and keeps the earlier actions in the
 * object, so nested guards must end in reverse order.
 */
#include "platform/dos/interrupts_ignored.h"

namespace dos {

InterruptsIgnored::InterruptsIgnored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &saved_int_);
  ::sigaction(SIGQUIT, &ignore, &saved_quit_);
}

InterruptsIgnored::~InterruptsIgnored() {
  ::sigaction(SIGINT, &saved_int_, nullptr);
  ::sigaction(SIGQUIT, &saved_quit_, nullptr);
}

}  // namespace dos
