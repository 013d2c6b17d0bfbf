#pragma once
// The option button control and its option groups.

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/controls/input_control.h"

namespace forms {

// An option button. The option buttons that lie directly in one container (the form or a
// frame) form an option group, of which one is selected: selecting a button clears the
// one selected before, and the selected one alone is the group's tab stop. The members of
// an option-button array share a name and are told apart by their member index.
//
// Click, with the member index (-1 for a button that is no member): the button became
// selected, by the mouse, by Space, by its access key, by an arrow key that moves through
// its group (in tab order, wrapping, the focus moving with it) or by setting its value.
// Choosing the button that is selected already does nothing.
class OptionButton : public InputControl {
 public:
  using InputControl::InputControl;

  EventHandler<int&> on_click;

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }

  // Selected or not. Setting it on selects this button (see above); setting it off clears
  // it alone.
  bool value() const { return value_; }
  void set_value(bool selected);

  void draw(Screen& screen, Rect inside, const Look& look) const override;
  bool on_key(const KeyEvent& key) override;
  bool on_mouse(const MouseEvent& mouse) override;
  void activate() override { set_value(true); }
  std::optional<char> access_key() const override;

 private:
  // The option buttons of this button's group, in tab order.
  std::vector<OptionButton*> group() const;
  // The button an arrow key moves to from this one.
  OptionButton* neighbour(bool forward) const;

  std::string caption_;
  bool value_ = false;
  bool held_ = false;
};

}  // namespace forms
