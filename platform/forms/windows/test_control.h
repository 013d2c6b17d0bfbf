#pragma once
// A small control for the run time's tests: a value whose setter raises a change event,
// a click on the mouse release, and the keys it was given.

#include <string>
#include <vector>

#include "platform/forms/controls/control.h"
#include "platform/forms/look/look.h"
#include "platform/forms/screen/screen.h"

namespace forms::testing {

class TestControl : public Control {
 public:
  using Control::Control;

  EventHandler<> on_change;
  EventHandler<> on_click;
  EventHandler<int&> on_key_press;

  int value() const { return value_; }
  void set_value(int value) {
    if (value == value_) return;
    value_ = value;
    raise(on_change);
  }

  bool can_focus() const override { return focusable_; }
  void set_focusable(bool on) { focusable_ = on; }
  bool is_command_button() const override { return button_; }
  void set_command_button(bool on) { button_ = on; }
  void activate() override { ++activations; }

  void draw(Screen& screen, Rect inside, const Look& look) const override {
    const Rect r = rect_in(inside);
    screen.fill(r, ' ', look.text_attr(back_color(), fore_color(), enabled()));
    screen.text(r.top, r.left, name(), look.text_attr(back_color(), fore_color(), enabled()));
  }
  bool on_key(const KeyEvent& key) override {
    int code = key.code();
    if (code != 0) raise(on_key_press, code);
    keys.push_back(key);
    return true;
  }
  bool on_mouse(const MouseEvent& mouse) override {
    mice.push_back(mouse);
    if (mouse.action == MouseAction::Release) raise(on_click);
    return true;
  }

  std::vector<KeyEvent> keys;
  std::vector<MouseEvent> mice;
  int activations = 0;

 private:
  int value_ = 0;
  bool focusable_ = true;
  bool button_ = false;
};

// A container with a border line of one cell, like a frame.
class TestFrame : public Control {
 public:
  using Control::Control;
  bool is_container() const override { return true; }
  Rect inside_of(const Rect& own) const override { return own.inset(1); }
  void draw(Screen& screen, Rect inside, const Look& look) const override {
    screen.fill(rect_in(inside), ' ', look.text_attr(back_color(), fore_color(), enabled()));
  }
};

}  // namespace forms::testing
