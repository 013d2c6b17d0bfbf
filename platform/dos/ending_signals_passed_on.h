#pragma once
// SIGTERM and SIGHUP passed on to the children a process waits for.

#include <signal.h>
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <vector>

namespace dos {

// While it lives, SIGTERM and SIGHUP (those not ignored) are passed on to the children
// being waited for (one program, or the stages of a pipe). On DOS nothing ended a program
// but from inside it; here a signal that ended only the waiting parent would leave its
// child running on the terminal, in the screen mode it set up, with no one waiting for it. The
// guard is set up before the child starts, so that a signal coming before the child is known is
// passed on as soon as it is.
class EndingSignalsPassedOn {
 public:
  // Room for `most_children`, made now: the signal handler reads the list.
  explicit EndingSignalsPassedOn(std::size_t most_children = 1);
  // The earlier handling back.
  ~EndingSignalsPassedOn();
  EndingSignalsPassedOn(const EndingSignalsPassedOn&) = delete;
  EndingSignalsPassedOn& operator=(const EndingSignalsPassedOn&) = delete;

  // A child started: from now on it gets every such signal, and one that came already.
  // Throws std::logic_error when there is no room left for it.
  void pass_on_to(pid_t child);
  // In a child forked while the guard lives: the earlier handling back, nothing passed on
  // from there.
  void put_back_in_child();
  // Once the children have ended: when such a signal came, the earlier handling is put back and
  // the process ends by that signal (end_process_by_signal); else nothing happens.
  void end_if_signalled();

 private:
  void put_back();

  static constexpr std::array<int, 2> signals_ = {SIGTERM, SIGHUP};
  std::array<struct sigaction, signals_.size()> saved_{};
  std::array<bool, signals_.size()> installed_{};
  std::vector<pid_t> children_;
};

}  // namespace dos
