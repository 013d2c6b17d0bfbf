/*
 * Range-checks colours before they are stored and feeds pasted text through on_key one character
 * at a time.
 */
#include "platform/forms/controls/control.h"

#include "platform/forms/runtime_error.h"

namespace forms {

std::uint8_t colour_setting(int colour) {
  if (colour < 0 || colour > 15) throw RuntimeError(Code::invalid_property_value);
  return static_cast<std::uint8_t>(colour);
}

Control::Control(std::string name, int index) : name_(std::move(name)), index_(index) {}

void Control::set_back_color(int colour) { back_ = colour_setting(colour); }
void Control::set_fore_color(int colour) { fore_ = colour_setting(colour); }

bool Control::on_paste(std::string_view text) {
  bool used = false;
  for (char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    // on_key stands left of the ||, so later characters are still typed after one was used. Codes
    // below 32, such as line breaks, are dropped.
    if (ch >= 32) used = on_key(char_key(ch)) || used;
  }
  return used;
}

}  // namespace forms
