/*
 * Wraps a text into lines, lays a box around them, draws it and answers the keys and the mouse.
 * The constructor does the whole layout once: lines, outer rectangle, button and the number of
 * lines shown stay as it leaves them, so a box fits the screen size it was built with. Afterwards
 * only the first shown line and the press on the button change, through scrolls() and closes(),
 * and draw() reads both. The two event methods answer with a bool; acting on it is left to the
 * caller.
 */
#include "platform/forms/windows/message_box.h"

#include <algorithm>

#include "platform/forms/windows/wrapped_lines.h"

namespace forms {
namespace {

constexpr std::string_view ok_caption = "OK";
constexpr int button_width = 6;  // "< OK >"
constexpr int margin = 2;        // blanks between the border and the text
constexpr int frame_rows = 5;    // border, blank row, blank row, the button, border
constexpr std::uint8_t box_back = light_grey;
constexpr std::uint8_t box_fore = black;
constexpr std::uint8_t button_back = cyan;

}  // namespace

// The lines wrap within the screen, inside the border and the margins.
MessageBox::MessageBox(std::string_view text, Size screen)
    : lines_(wrapped_lines(text,
                           static_cast<std::size_t>(std::max(1, screen.cols - 2 * (margin + 1))))) {
  // Starting from the button's width keeps room for the button when the text is shorter or empty.
  int longest = button_width;
  for (const auto& line : lines_) longest = std::max(longest, static_cast<int>(line.size()));
  // Border, blank row, the lines, blank row, the button, border.
  const int height = std::min(static_cast<int>(lines_.size()) + frame_rows, screen.rows);
  // On 25 rows, 30 lines give a height of 25 and 20 lines shown; 3 lines give a height of 8 and
  // all 3 shown. The inner max stops a screen of fewer than five rows from turning a negative
  // count into a huge unsigned one.
  shown_ = std::min(lines_.size(), static_cast<std::size_t>(std::max(0, height - frame_rows)));
  const int width = std::min(longest + 2 * (margin + 1), screen.cols);
  outer_ = {std::max(0, (screen.rows - height) / 2), std::max(0, (screen.cols - width) / 2), height,
            width};
  // bottom() is one past the last row, so bottom() - 1 is the border and bottom() - 2 the button.
  // With top 8 and height 8 the button is on row 14.
  ok_ = {outer_.bottom() - 2, outer_.left + (width - button_width) / 2, 1, button_width};
}

void MessageBox::draw(Screen& screen, const Look& look) const {
  WindowLook window;
  window.outer = outer_;
  window.title_bar = false;
  window.active = true;
  window.back = box_back;
  window.fore = box_fore;
  look.draw_shadow(screen, outer_);
  look.draw_window(screen, window);
  {
    // The clip must end with this block: the scroll bar lies in the right border, outside the
    // clipped area.
    ClipScope inside(screen, outer_.inset(1));
    const Attr text = attr(box_back, box_fore);
    for (std::size_t i = 0; i < shown_; ++i)
      screen.text(outer_.top + 2 + static_cast<int>(i), outer_.left + 1 + margin,
                  lines_[first_ + i], text);
  }
  if (shown_ < lines_.size()) draw_scroll_bar(screen, look);
  ButtonLook ok;
  ok.caption = ok_caption;
  ok.back = button_back;
  ok.focused = true;
  ok.pressed = pressed_on_ok_;
  look.draw_command_button(screen, ok_, ok);
}

// The bar lies in the right border beside the text rows and the blank rows around them.
void MessageBox::draw_scroll_bar(Screen& screen, const Look& look) const {
  ScrollBarLook bar;
  bar.area = {outer_.top + 1, outer_.right() - 1, std::max(0, outer_.height - 3), 1};
  if (bar.area.height < 2) return;
  bar.value = static_cast<int>(first_);
  // The largest value first_ can take: 30 lines with 20 shown give 10.
  bar.max = static_cast<int>(lines_.size() - shown_);
  look.draw_list_scroll_bar(screen, bar, box_back, box_fore);
}

// The argument is signed and may lie past either end, so callers add or subtract without checking;
// the clamp keeps first_ + shown_ within lines_, which draw() relies on.
void MessageBox::scroll_to(std::ptrdiff_t first) {
  const auto last = static_cast<std::ptrdiff_t>(lines_.size() - shown_);
  first_ = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(first, 0, last));
}

bool MessageBox::scrolls(const Event& event) {
  if (shown_ >= lines_.size()) return false;
  const auto first = static_cast<std::ptrdiff_t>(first_);
  // At least one, so the page keys still move when no line fits.
  const auto page = static_cast<std::ptrdiff_t>(std::max<std::size_t>(1, shown_));
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    if (key->alt || key->ctrl) return false;
    switch (key->key) {
      case Key::Up: scroll_to(first - 1); return true;
      case Key::Down: scroll_to(first + 1); return true;
      case Key::PageUp: scroll_to(first - page); return true;
      case Key::PageDown: scroll_to(first + page); return true;
      case Key::Home: scroll_to(0); return true;
      case Key::End: scroll_to(static_cast<std::ptrdiff_t>(lines_.size())); return true;
      default: return false;
    }
  }
  if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
    if (mouse->action == MouseAction::WheelUp) {
      scroll_to(first - 1);
      return true;
    }
    if (mouse->action == MouseAction::WheelDown) {
      scroll_to(first + 1);
      return true;
    }
  }
  return false;
}

bool MessageBox::closes(const Event& event) {
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    if (key->alt || key->ctrl) return false;
    return key->key == Key::Enter || key->key == Key::Escape ||
           (key->key == Key::Char && key->ch == ' ');
  }
  if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
    if (mouse->button != MouseButton::Left) return false;
    const bool on_ok = ok_.contains(mouse->row, mouse->col);
    switch (mouse->action) {
      case MouseAction::Press:
      // A quick second press arrives as DoubleClick and must arm the button like the first.
      case MouseAction::DoubleClick: pressed_on_ok_ = on_ok; return false;
      case MouseAction::Release: {
        const bool chosen = pressed_on_ok_ && on_ok;
        pressed_on_ok_ = false;
        return chosen;
      }
      // A drag leaves the flag alone, so sliding off OK and back before the release still closes
      // the box.
      default: return false;
    }
  }
  return false;
}

}  // namespace forms
