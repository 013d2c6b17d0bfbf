#include "platform/dos/ending_signals_passed_on.h"

#include <csignal>

#include "platform/dos/boot.h"

namespace dos {
namespace {

// Written by the guard, read by the handler: only what a handler may touch.
volatile std::sig_atomic_t child_pid = 0;  // 0 until the child is known
volatile std::sig_atomic_t signal_that_came = 0;

extern "C" void pass_on(int signal) {
  signal_that_came = signal;
  if (child_pid > 0) ::kill(static_cast<pid_t>(child_pid), signal);
}

}  // namespace

EndingSignalsPassedOn::EndingSignalsPassedOn() {
  child_pid = 0;
  signal_that_came = 0;
  struct sigaction passing {};
  passing.sa_handler = pass_on;
  passing.sa_flags = SA_RESTART;
  sigemptyset(&passing.sa_mask);
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    ::sigaction(signals_[i], nullptr, &saved_[i]);
    // An ignored signal stays ignored (nohup): it is nobody's to pass on.
    installed_[i] = saved_[i].sa_handler != SIG_IGN;
    if (installed_[i]) ::sigaction(signals_[i], &passing, nullptr);
  }
}

EndingSignalsPassedOn::~EndingSignalsPassedOn() {
  put_back();
  child_pid = 0;
}

void EndingSignalsPassedOn::put_back() {
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    if (installed_[i]) ::sigaction(signals_[i], &saved_[i], nullptr);
    installed_[i] = false;
  }
}

void EndingSignalsPassedOn::pass_on_to(pid_t child) {
  child_pid = child;
  if (const int came = signal_that_came; came != 0) ::kill(child, came);
}

void EndingSignalsPassedOn::end_if_signalled() {
  const int came = signal_that_came;
  if (came == 0) return;
  put_back();
  end_process_by_signal(came);
}

}  // namespace dos
