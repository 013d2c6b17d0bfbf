#pragma once
// The command button control.

#include <optional>
#include <string>

#include "platform/forms/controls/input_control.h"

namespace forms {

// A command button: its caption, drawn by the look's button rule on the button's back
// colour. Click: Enter or Space while it has the focus, a press and release of the mouse
// button over it, its access key, or being chosen as the form's default or cancel button.
class CommandButton : public InputControl {
 public:
  using InputControl::InputControl;

  EventHandler<> on_click;

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }

  void draw(Screen& screen, Rect inside, const Look& look) const override;
  bool on_key(const KeyEvent& key) override;
  bool on_mouse(const MouseEvent& mouse) override;
  void activate() override { raise(on_click); }
  bool is_command_button() const override { return true; }
  std::optional<char> access_key() const override;

 private:
  std::string caption_;
  bool held_ = false;    // the mouse button went down on it
  bool inside_ = false;  // and is over it now: the button shows pressed
};

}  // namespace forms
