/*
 * Runs a list's keyboard, mouse and drawing on top of a ListView, which holds the highlight and
 * the scrolling, and a LetterIndex, which finds entries by first character. Drawing and input
 * first call update(), through which a subclass reads its entries when needed and reports them
 * with rows_read(). That can happen inside const methods, which is why the view and the index are
 * mutable. The mouse works as a small state machine: a press records in held_ what it caught,
 * drags act on that, and the release clears it.
 */
#include "platform/forms/controls/list_control.h"

#include <algorithm>

#include "platform/forms/look/look.h"
#include "platform/forms/screen/screen.h"

namespace forms {
namespace {
constexpr long wheel_step = 3;
}

// The order matters: reset() goes to the top, scroll_to() restores the wanted first row, and
// select() then scrolls only if the highlight would be out of view. With 3 rows, top 4 and entry 5
// selected, the top stays 4. The result of select() is ignored, so a read raises no click.
// row_text() must already answer for the new rows, as the index is built from it here.
void ListControl::rows_read(std::size_t count, std::optional<std::size_t> selected,
                            std::size_t top) const {
  const int shown = rows();
  view_.reset(count, std::nullopt, shown);
  view_.scroll_to(top, shown);
  if (selected) view_.select(*selected, shown);
  letters_.build(count, [this](std::size_t row) { return row_text(row); });
}

const ListView& ListControl::view() const {
  update();
  return view_;
}

void ListControl::move_to(std::size_t row) {
  update();
  // A row past the end, or the one highlighted already, makes select() return false and raises no
  // click.
  if (view_.select(row, rows())) raise(on_click);
}

void ListControl::draw(Screen& screen, Rect inside, const Look& look) const {
  update();
  const ListPaint paint{back_color(), fore_color(), enabled(), has_focus()};
  draw_list(
      screen, look, rect_in(inside), view_, paint,
      [this](std::size_t row) { return row_text(row); },
      [this](std::size_t row) { return row_indent(row); });
}

bool ListControl::on_key(const KeyEvent& key) {
  const auto handled = key_press(key);
  // From here on the key is the one the handler left; a dropped key counts as handled.
  if (!handled) return true;
  if (handled->alt) return false;
  update();
  if (handled->key == Key::Char && !handled->ctrl && handled->ch >= ' ') {
    // The search starts after the highlight, so typing the same letter again steps through its
    // entries. A character that no entry begins with is still used up.
    if (const auto row = letters_.next(handled->ch, view_.selected())) move_to(*row);
    return true;
  }
  if (const auto row = view_.target(handled->key, rows())) {
    move_to(*row);
    return true;
  }
  return key.code() != 0;  // its key press was raised: the key was the list's
}

bool ListControl::on_mouse(const MouseEvent& mouse) {
  update();
  // The mouse position counts from the control's own corner, so the layout is worked out from (0,
  // 0) and not from the screen.
  const Rect own{0, 0, height(), width()};
  const ListLayout layout = list_layout(own, view_.count());
  switch (mouse.action) {
    case MouseAction::WheelUp: view_.scroll_by(-wheel_step, rows()); return true;
    case MouseAction::WheelDown: view_.scroll_by(wheel_step, rows()); return true;
    case MouseAction::Press:
    case MouseAction::DoubleClick:
      if (layout.scroll_bar && layout.scroll_bar->contains(mouse.row, mouse.col)) {
        mouse_on_bar(mouse, *layout.scroll_bar);
        return true;
      }
      // A double click is also held as a press on the entries, so a drag after it still moves the
      // highlight; the flag only silences the release.
      held_ = Held::Entries;
      after_double_click_ = mouse.action == MouseAction::DoubleClick;
      mouse_on_entries(mouse, layout);
      return true;
    case MouseAction::Drag:
      // A drag follows what the press caught, wherever the mouse is now; after a press on an arrow
      // or a page area it does nothing.
      if (held_ == Held::Entries) mouse_on_entries(mouse, layout);
      if (held_ == Held::Thumb && layout.scroll_bar)
        view_.scroll_to(thumb_top(*layout.scroll_bar, mouse.row, view_, rows()), rows());
      return true;
    case MouseAction::Release: {
      const bool click = held_ == Held::Entries && !after_double_click_ &&
                         own.contains(mouse.row, mouse.col) && view_.count() > 0;
      // The state is cleared before the click is raised, so the handler runs with the mouse
      // already let go.
      held_ = Held::None;
      after_double_click_ = false;
      if (click) raise(on_click);
      return true;
    }
  }
  return false;
}

// A press or a drag moves the highlight to the entry under the mouse (above or below the
// rows: one entry beyond them, scrolling); a double click on an entry then acts on it.
void ListControl::mouse_on_entries(const MouseEvent& mouse, const ListLayout& layout) {
  const Rect& area = layout.entries;
  const int shown = rows();
  if (view_.count() == 0 || area.empty()) return;
  const long top = static_cast<long>(view_.top(shown));
  // -1 stands for the row above the entries and area.height for the row below. With 3 rows, top 5
  // and the mouse far below, row is 3 and entry 8; selecting it moves the top to 6, so each drag
  // event scrolls by one entry at most.
  const long row = std::clamp(mouse.row - area.top, -1, area.height);
  const long entry = top + row;
  if (entry < 0 || entry >= static_cast<long>(view_.count())) return;
  const bool on_entry = row >= 0 && row < area.height;
  if (mouse.action == MouseAction::Drag || on_entry)
    view_.select(static_cast<std::size_t>(entry), shown);
  // Comes last, when the highlight is already on the entry, because a subclass may override what a
  // double click does.
  if (mouse.action == MouseAction::DoubleClick && on_entry) double_clicked();
}

void ListControl::mouse_on_bar(const MouseEvent& mouse, const Rect& bar) {
  const int shown = rows();
  // A page is one row less than is shown, so one entry stays in view as a landmark; a list of one
  // row still moves by 1.
  const long page = std::max(1, shown - 1);
  // Anything but Entries keeps the release from raising a click; the thumb case below replaces
  // this so that drags scroll.
  held_ = Held::Bar;
  switch (bar_part(bar, mouse.row, view_, shown)) {
    case BarPart::LineUp: view_.scroll_by(-1, shown); break;
    case BarPart::LineDown: view_.scroll_by(1, shown); break;
    case BarPart::PageUp: view_.scroll_by(-page, shown); break;
    case BarPart::PageDown: view_.scroll_by(page, shown); break;
    case BarPart::Thumb: held_ = Held::Thumb; break;
  }
}

}  // namespace forms
