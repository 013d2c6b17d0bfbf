#pragma once
// The terminal's mode put back when a signal ends the process while a mode of its own is
// set.

#include <sys/types.h>
#include <termios.h>

#include <vector>

#include "platform/dos/ending_signals.h"

namespace dos {

// While it lives, every catchable ending signal still at its default action
// (catchable_ending_signals(); an ignored or caught one is left as it is) puts the
// terminal `fd` back into `normal` first when this process has a mode of its own set
// (taken() to given_back()), then ends the process by that signal. The handler runs on an
// alternate stack and only calls tcsetattr: a fault from a used-up stack is taken too. A
// forked child, which never took the mode, leaves the terminal alone.
class TerminalRestoredAtSignal {
 public:
  TerminalRestoredAtSignal(int fd, const termios& normal);
  ~TerminalRestoredAtSignal();
  TerminalRestoredAtSignal(const TerminalRestoredAtSignal&) = delete;
  TerminalRestoredAtSignal& operator=(const TerminalRestoredAtSignal&) = delete;

  // A mode of this process's own is set, and then given back; taken in a nest.
  static void taken() noexcept;
  static void given_back() noexcept;

 private:
  AlternateSignalStack stack_;
  std::vector<int> installed_;
};

}  // namespace dos
