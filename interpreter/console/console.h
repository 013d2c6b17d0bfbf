#pragma once
// The terminal the interpreter runs on: its modes, its size, its suspend key, and whole
// writes to it. Nothing else in the interpreter changes the terminal's modes or asks it
// about itself; the keys are read by a Keyboard on it.

#include <termios.h>

#include <memory>
#include <optional>
#include <string_view>

#include "platform/dos/terminal_mode.h"
#include "platform/dos/terminal_restored_at_signal.h"
#include "platform/forms/input/event.h"

namespace interpreter {

class Console {
 public:
  // The process's controlling terminal; nothing without one. While the console lives, a
  // signal that ends the process puts the terminal back into the mode it had here first,
  // when a Mode of the console is set (dos::TerminalRestoredAtSignal).
  static std::optional<Console> open();

  int fd() const { return terminal_.fd(); }
  // Whether `fd` (the standard input or output, say) is this terminal.
  bool shows(int fd) const;

  struct Size {
    int rows = 25;
    int columns = 80;
  };
  // The window's size; 25 rows of 80 columns when the terminal does not tell it.
  Size size() const;

  // The key that stops the job as the terminal has it (VSUSP, Ctrl-Z by default); nothing
  // when the terminal has none.
  std::optional<forms::KeyEvent> suspend_key() const;

  // The whole text, after a signal or a short write too; false when a write failed.
  bool write(std::string_view text) const;

  // A mode of the terminal for as long as it lives; the one before it comes back at its
  // end, so that modes taken inside one another make a stack.
  class Mode {
   public:
    Mode(const Console& console, const termios& mode);
    ~Mode();
    Mode(Mode&& other) noexcept;
    Mode& operator=(Mode&&) = delete;
    Mode(const Mode&) = delete;
    Mode& operator=(const Mode&) = delete;

    // The terminal in the mode before this one for a while (the job stopped, a signal
    // taking its course), then in this one again.
    void lend_back() const;
    void take_again() const;

   private:
    const Console* console_;
    termios outer_;
    termios own_;
  };
  // Keys one by one: no line editing, no echo, the signal characters as keys.
  [[nodiscard]] Mode key_by_key() const;
  // The suspend character off, so that Ctrl-Z is text (COPY CON).
  [[nodiscard]] Mode suspend_off() const;

 private:
  explicit Console(dos::ControllingTerminal terminal);

  dos::ControllingTerminal terminal_;
  std::unique_ptr<dos::TerminalRestoredAtSignal> restored_at_signal_;
};

}  // namespace interpreter
