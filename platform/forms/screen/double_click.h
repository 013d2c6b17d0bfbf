#pragma once
// Double clicks told apart from two clicks.

#include <chrono>

#include "platform/forms/input/event.h"

namespace forms {

// Tells a double click from two clicks: a press of the same button on the same cell soon
// after a press becomes a DoubleClick (a third press is a press again).
class DoubleClickDetector {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds interval{400};

  MouseEvent classify(MouseEvent mouse, Clock::time_point now);

 private:
  bool have_press_ = false;
  bool last_was_double_ = false;
  MouseEvent last_;
  Clock::time_point last_time_;
};

}  // namespace forms
