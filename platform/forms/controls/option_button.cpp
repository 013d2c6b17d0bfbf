/*
 * Keeps one button selected among the option buttons of a container, and draws it and handles its
 * input. Space, the arrows, a mouse click and activation end in set_value, which clears the rest
 * of the group, moves the tab stop and raises the click event. The group is not stored: it is
 * gathered from the host's children at each call, so it follows changes of container or tab index.
 */
#include "platform/forms/controls/option_button.h"

#include <algorithm>

#include "platform/forms/look/look.h"
#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/screen/screen.h"

namespace forms {

std::vector<OptionButton*> OptionButton::group() const {
  std::vector<OptionButton*> buttons;
  // A button without a host has an empty group, so set_value then clears no other button and
  // neighbour finds nothing.
  if (!host()) return buttons;
  for (Control* c : host()->children_of(container()))
    if (auto* button = dynamic_cast<OptionButton*>(c)) buttons.push_back(button);
  std::stable_sort(
      buttons.begin(), buttons.end(),
      [](const OptionButton* a, const OptionButton* b) { return a->tab_index() < b->tab_index(); });
  return buttons;
}

void OptionButton::set_value(bool selected) {
  // This return also keeps the click event from being raised again for a button already selected.
  if (selected == value_) return;
  value_ = selected;
  // Clearing leaves the tab stops alone and raises no event, so a group can end up with no button
  // selected.
  if (!selected) return;
  for (OptionButton* other : group()) {
    if (other == this) continue;
    other->value_ = false;
    other->set_tab_stop(false);
  }
  set_tab_stop(true);
  // The handler takes an int&, so it gets a copy and cannot change the button's own index.
  int member = index();
  raise(on_click, member);
}

// The arrows go by place on the screen, row by row and left to right within a row, not
// by the tab order.
OptionButton* OptionButton::neighbour(bool forward) const {
  std::vector<OptionButton*> buttons = group();
  // This button stays in even when hidden or disabled, since its position is the starting point of
  // the move.
  std::erase_if(buttons, [this](const OptionButton* b) {
    return b != this && (!b->visible() || !b->enabled());
  });
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const OptionButton* a, const OptionButton* b) {
                     return a->top() != b->top() ? a->top() < b->top() : a->left() < b->left();
                   });
  const auto at = std::find(buttons.begin(), buttons.end(), this);
  if (at == buttons.end() || buttons.size() < 2) return nullptr;
  const auto n = static_cast<std::ptrdiff_t>(buttons.size());
  const auto i = at - buttons.begin();
  // Adding n - 1 steps back without going negative: with three buttons, from 0 backward gives (0 +
  // 2) % 3 = 2.
  return buttons[static_cast<std::size_t>((i + (forward ? 1 : n - 1)) % n)];
}

bool OptionButton::on_key(const KeyEvent& key) {
  const auto handled = key_press(key);
  // An empty result means that key press swallowed the key, so it counts as used.
  if (!handled) return true;
  if (handled->alt) return false;
  if (handled->key == Key::Char && handled->ch == ' ') {
    set_value(true);
    return true;
  }
  const bool forward = handled->key == Key::Down || handled->key == Key::Right;
  if (forward || handled->key == Key::Up || handled->key == Key::Left) {
    if (OptionButton* next = neighbour(forward)) {
      // The focus moves first, so the click handler already finds it on the new button.
      next->set_focus();
      next->set_value(true);
    }
    return true;
  }
  return key.code() != 0;
}

bool OptionButton::on_mouse(const MouseEvent& mouse) {
  const bool over = mouse.row >= 0 && mouse.row < height() && mouse.col >= 0 && mouse.col < width();
  switch (mouse.action) {
    case MouseAction::Press:
    case MouseAction::DoubleClick: held_ = over; return true;
    case MouseAction::Release: {
      // A choice needs both the press and the release over the button; dragging off it before
      // letting go cancels.
      const bool chosen = held_ && over;
      held_ = false;
      if (chosen) set_value(true);
      return true;
    }
    default: return mouse.action == MouseAction::Drag;
  }
}

// "(•) caption" on the middle row.
void OptionButton::draw(Screen& screen, Rect inside, const Look& look) const {
  const Rect r = rect_in(inside);
  if (r.empty()) return;
  const Attr a = look.text_attr(back_color(), fore_color(), enabled());
  screen.fill(r, ' ', a);
  // Rounds up the screen for even heights: the middle of 3 rows is the second, of 2 rows the
  // first.
  const int row = r.top + (r.height - 1) / 2;
  screen.put(row, r.left, '(', a);
  screen.put(row, r.left + 1, value_ ? cp437::bullet : ' ', a);
  screen.put(row, r.left + 2, ')', a);
  look.draw_caption(screen, row, r.left + 4, r.width - 4, caption_, a,
                    enabled() ? look.access_key_attr(back_color()) : a);
  if (has_focus()) screen.set_cursor({row, r.left + 1});
}

std::optional<char> OptionButton::access_key() const { return forms::access_key(caption_); }

}  // namespace forms
