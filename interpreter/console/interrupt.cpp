/*
 * Turns SIGINT into a flag for the interpreter to poll: the handler does nothing but set it, and
 * it stays set until clear_interrupt().
 */
#include "interpreter/console/interrupt.h"

namespace interpreter {
namespace {

volatile sig_atomic_t interrupt_seen = 0;

extern "C" void note_interrupt(int) { interrupt_seen = 1; }

}  // namespace

InterruptCatcher::InterruptCatcher() {
  struct sigaction action {};
  action.sa_handler = note_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read waiting for the line returns EINTR
  sigaction(SIGINT, &action, &saved_int_);
  action.sa_handler = SIG_IGN;
  sigaction(SIGQUIT, &action, &saved_quit_);
}

// Restores the handling but not the flag: an interrupt already noted outlives the catcher.
InterruptCatcher::~InterruptCatcher() {
  sigaction(SIGINT, &saved_int_, nullptr);
  sigaction(SIGQUIT, &saved_quit_, nullptr);
}

bool interrupted() { return interrupt_seen != 0; }
void clear_interrupt() { interrupt_seen = 0; }

}  // namespace interpreter
