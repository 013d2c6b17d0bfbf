/*
 * Turns the second of two matching presses into a double click by comparing each press with the
 * one remembered before it.
 */
#include "platform/forms/screen/double_click.h"

namespace forms {

MouseEvent DoubleClickDetector::classify(MouseEvent mouse, Clock::time_point now) {
  if (mouse.action != MouseAction::Press) {
    if (mouse.action == MouseAction::Drag) have_press_ = false;  // a drag ends a click
    return mouse;
  }
  const bool same_place = have_press_ && mouse.button == last_.button && mouse.row == last_.row &&
                          mouse.col == last_.col && now - last_time_ <= interval;
  // Presses 200 ms apart on one cell give Press, DoubleClick, Press, DoubleClick.
  const bool is_double = same_place && !last_was_double_;
  if (is_double) mouse.action = MouseAction::DoubleClick;
  last_was_double_ = is_double;
  have_press_ = true;
  last_ = mouse;
  last_time_ = now;
  return mouse;
}

}  // namespace forms
