#pragma once
// The real terminal, described by the terminal database of ncurses.

#include <memory>
#include <optional>
#include <string>

#include "platform/forms/screen/terminal.h"

namespace forms {

// The real terminal, as the terminal library of ncurses (its shared terminfo library)
// describes its type, the database read once: raw mode, the PC colours, code page 437
// through Unicode (or the line-drawing set and ASCII), keys and mouse decoded by
// InputDecoder, bracketed paste, resize. Each frame is composed by a FrameWriter and goes
// out in one write, the set-up's mode switches with the first. The terminal is put back
// into its normal mode on every way out: take_down, destruction, exit(), and every signal
// a handler may catch whose default action ends the process
// (dos::catchable_ending_signals(); one ignored at the start stays ignored), by a handler
// on an alternate stack, after which the program ends by that same signal. Ctrl-Z (the
// terminal's suspend key) stops the job with the terminal put back, and fg sets the screen
// up again and repaints it (a ResizeEvent); a stop sent from outside does the same. The
// first set_up throws std::runtime_error naming why a terminal type cannot show the screen
// (before anything is written to it), and std::bad_alloc for a terminal larger than a
// screen can be held for.
class CursesTerminal : public Terminal {
 public:
  // `fd` is the terminal to use (not taken over); by default the controlling terminal.
  explicit CursesTerminal(int fd = -1);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  Size size() const override;
  void prepare() noexcept override;
  void set_up() override;
  void take_down() override;
  bool is_up() const override;
  void present(const Screen& screen) override;
  std::optional<Event> next_event() override;
  // Needs the terminal's alternate screen (terminfo's smcup): the forms screen lives there.
  bool show_user_screen() override;
  // What the terminal holds unread at the mark, and what the decoder holds, is typed ahead.
  void mark_typed_ahead() override;
  bool typed_ahead() const override;

 private:
  // After a continue with the screen up: set up again (true), the next present sending
  // every cell.
  bool set_up_again_if_continued();
  // The screen taken down, the job stopped, the screen set up again once continued; false
  // (nothing done) where the job cannot be stopped.
  bool stop_job();

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace forms
