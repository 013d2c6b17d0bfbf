#pragma once
// What a form asks of the desktop it is loaded on.

#include <string>

#include "platform/forms/screen/geometry.h"

namespace forms {

class Form;

// What a form asks of the desktop it is loaded on.
class FormHost {
 public:
  virtual Size screen_size() const = 0;
  virtual void show(Form& form) = 0;
  virtual void hide(Form& form) = 0;
  virtual void unload(Form& form) = 0;
  // A message box is up: no form raises an event.
  virtual bool modal() const = 0;
  // The keyboard's Insert toggle, one for the whole program.
  virtual bool insert_toggle() const = 0;
  // The program's clipboard.
  virtual std::string& clipboard() = 0;

 protected:
  ~FormHost() = default;
};

}  // namespace forms
