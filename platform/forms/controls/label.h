#pragma once
// The label control.

#include <string>

#include "platform/forms/controls/control.h"

namespace forms {

// A label: fixed text, left-aligned, without a border, shown character for character
// (leading blanks included; '&' is an ordinary character). A label of more than one row
// wraps its caption at blanks. It never takes the focus.
class Label : public Control {
 public:
  using Control::Control;

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }

  void draw(Screen& screen, Rect inside, const Look& look) const override;

 private:
  std::string caption_;
};

}  // namespace forms
