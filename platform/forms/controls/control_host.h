#pragma once
// What a control may ask of the form that holds it.

#include <string>
#include <vector>

#include "platform/forms/screen/geometry.h"

namespace forms {

class Control;

// What a control may ask of the form that holds it.
class ControlHost {
 public:
  virtual const Control* focused() const = 0;
  // Moves the focus to `control` (when it can take the focus).
  virtual void request_focus(Control& control) = 0;
  // The controls that lie directly in `container` (null: the form), in definition order.
  virtual std::vector<Control*> children_of(const Control* container) const = 0;
  // Where a control lies on the screen.
  virtual Rect screen_rect(const Control& control) const = 0;
  // False while the form loads and while a message box is shown: controls raise no event.
  virtual bool events_enabled() const = 0;
  // The keyboard's Insert toggle (on: typing inserts; off: it overwrites).
  virtual bool insert_toggle() const = 0;
  // Whether `button` is drawn as the form's default button: it is the default button and
  // no command button has the focus.
  virtual bool default_shown(const Control& button) const = 0;
  // The program's clipboard for text cut, copied and pasted inside it (null while the
  // form is not loaded).
  virtual std::string* clipboard() = 0;

 protected:
  ~ControlHost() = default;
};

}  // namespace forms
