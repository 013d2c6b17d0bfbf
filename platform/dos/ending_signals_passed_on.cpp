#include "platform/dos/ending_signals_passed_on.h"

#include <atomic>
#include <csignal>
#include <stdexcept>

#include "platform/dos/boot.h"

namespace dos {
namespace {

// Written by the guard, read by the handler: only what a handler may touch. The children
// are the guard's list, whose room is made before any is known, and how many of it are.
const pid_t* volatile children = nullptr;
volatile std::sig_atomic_t children_known = 0;
volatile std::sig_atomic_t signal_that_came = 0;

extern "C" void pass_on(int signal) {
  signal_that_came = signal;
  const pid_t* known = children;
  for (std::sig_atomic_t i = 0; i < children_known; ++i) ::kill(known[i], signal);
}

}  // namespace

EndingSignalsPassedOn::EndingSignalsPassedOn(std::size_t most_children) {
  children_.reserve(most_children);
  children_known = 0;
  children = children_.data();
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
  children_known = 0;
  children = nullptr;
}

void EndingSignalsPassedOn::put_back() {
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    if (installed_[i]) ::sigaction(signals_[i], &saved_[i], nullptr);
    installed_[i] = false;
  }
}

void EndingSignalsPassedOn::pass_on_to(pid_t child) {
  if (children_.size() == children_.capacity())
    throw std::logic_error("more children to pass signals on to than room was made for");
  children_.push_back(child);
  std::atomic_signal_fence(std::memory_order_release);  // the pid first, then the count
  children_known = static_cast<std::sig_atomic_t>(children_.size());
  if (const int came = signal_that_came; came != 0) ::kill(child, came);
}

void EndingSignalsPassedOn::put_back_in_child() {
  put_back();
  children_known = 0;
}

void EndingSignalsPassedOn::end_if_signalled() {
  const int came = signal_that_came;
  if (came == 0) return;
  put_back();
  end_process_by_signal(came);
}

}  // namespace dos
