#pragma once
// A back end of the forms screen: the real terminal or the memory of a test.

#include <optional>

#include "platform/forms/input/event.h"
#include "platform/forms/screen/geometry.h"

namespace forms {

class Screen;

// A back end of the forms screen: a real terminal (CursesTerminal) or the memory of a
// test (MemoryTerminal). The forms screen is "up" between set_up and take_down: only
// then does present show anything.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // The size the screen grid should have.
  virtual Size size() const = 0;

  // Puts the terminal into the forms screen's mode (raw keys, mouse reporting, bracketed
  // paste); the next present sends every cell.
  virtual void set_up() = 0;
  // Does ahead what set_up needs before the terminal is touched (reading its type's
  // description), so that another process can run meanwhile; what fails here fails
  // again in set_up, where it is reported. Never throws.
  virtual void prepare() noexcept {}

  // Puts the terminal back into its normal mode; the screen is not cleared.
  virtual void take_down() = 0;
  virtual bool is_up() const = 0;

  // Shows the grid: only the cells that differ from the frame presented before are sent.
  virtual void present(const Screen& screen) = 0;

  // Waits for the next key, mouse, paste or resize event; nothing when the input has
  // ended (the terminal is gone, or a test's script has run out).
  virtual std::optional<Event> next_event() = 0;

  // The user screen: with the forms screen up, shows the terminal's normal screen (where
  // the programs' output is) until a key is pressed, which is used up, then sets the forms
  // screen up again (the next present sends every cell). False, with nothing done, on a
  // terminal without a separate normal screen.
  virtual bool show_user_screen() = 0;
  // From now on the input already waiting, typed ahead, is told apart from what comes
  // after it: typed_ahead() says whether the event next_event() gave last came from it.
  // A back end that cannot tell takes every event as typed now.
  virtual void mark_typed_ahead() {}
  virtual bool typed_ahead() const { return false; }
};

}  // namespace forms
