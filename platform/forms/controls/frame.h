#pragma once
// The frame control.

#include <string>

#include "platform/forms/controls/control.h"

namespace forms {

// A frame: a border line round the controls it holds, its caption (if any) in the top
// line. Its inside is the area within the line, and the option buttons that lie directly
// in it form an option group of their own. It never takes the focus.
class Frame : public Control {
 public:
  using Control::Control;

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }

  bool is_container() const override { return true; }
  Rect inside_of(const Rect& own) const override { return own.inset(1); }
  void draw(Screen& screen, Rect inside, const Look& look) const override;

 private:
  std::string caption_;
};

}  // namespace forms
