#pragma once
// The controlling terminal's line discipline mode (termios), read and set, and the
// keyboard's signals switched in a mode.

#include <termios.h>

#include <optional>

#include "platform/dos/file.h"

namespace dos {

// The process's controlling terminal, opened on /dev/tty for its mode.
class ControllingTerminal {
 public:
  // Nothing when the process has none.
  static std::optional<ControllingTerminal> open();

  int fd() const { return file_.fd(); }  // open for reading and writing, without blocking
  termios mode() const;
  // Sets `mode` when the terminal's differs: a process that changes nothing is not
  // stopped by SIGTTOU in the background. In the background otherwise it stops until fg,
  // as any program does that sets the terminal's mode there.
  void set_mode(const termios& mode) const;

 private:
  explicit ControllingTerminal(File file) : file_(std::move(file)) {}
  File file_;
};

// `mode` with the keyboard's signals (Ctrl-C, Ctrl-\ and Ctrl-Z) on or off.
termios with_keyboard_signals(termios mode, bool on);

// Whether two modes are the same for the line discipline.
bool same_mode(const termios& a, const termios& b);

}  // namespace dos
