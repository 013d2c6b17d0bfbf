/*
 * Holds one text entry for each drive of the session's table, built once by the constructor, and
 * an index of the selected one. Keys, mouse and assignments all reach choose, the one place after
 * construction that moves the selection and raises the change event. While the drop-down list is
 * open, moves go to a separate highlight in drop_, which becomes the selection only through
 * close(true). The closed row and the box below it are drawn separately from the same entries.
 */
#include "platform/forms/controls/drive_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/session.h"
#include "platform/forms/controls/shortened_text.h"
#include "platform/forms/look/look.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/screen/screen.h"

namespace forms {
namespace {

constexpr int most_rows_shown = 8;

bool opens_or_closes(const KeyEvent& key) {
  return key.key == Key::F4 || (key.alt && (key.key == Key::Down || key.key == Key::Up));
}

}  // namespace

DriveList::DriveList(std::string name, int index) : InputControl(std::move(name), index) {
  const dos::Session& session = dos::session();
  for (const dos::Drive& drive : session.drives().drives()) {
    // The size before the push is the index the new entry will get. If no letter matches,
    // selected_ stays 0.
    if (drive.letter == session.current_drive()) selected_ = entries_.size();
    // The letter must come first, because entry_of_letter compares only the first character of an
    // entry.
    entries_.push_back(std::string{drive.letter, ':', ' ', '['} +
                       dos::utf8_to_cp437(drive.host.string()) + ']');
  }
}

std::string DriveList::list(int entry) const {
  if (entry < 0 || entry >= list_count()) return {};
  return entries_[static_cast<std::size_t>(entry)];
}

// With `from` the search starts behind that entry and wraps round, trying `from` itself last:
// among three entries with from = 2 it visits 0, 1, 2. A letter typed again thus moves on to
// another match if there is one. With no entries the loop body never runs, so the modulo cannot
// divide by zero.
std::optional<std::size_t> DriveList::entry_of_letter(std::uint8_t ch,
                                                      std::optional<std::size_t> from) const {
  const std::size_t n = entries_.size();
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t i = from ? (*from + step) % n : step - 1;
    if (static_cast<std::uint8_t>(entries_[i].front()) == dos::upper(ch)) return i;
  }
  return std::nullopt;
}

void DriveList::set_drive(std::string_view drive) {
  const std::string_view text = dos::skip_blanks(drive);
  // A zero letter marks blank text. The error then carries no drive name, while "q" gives "Q:".
  const char letter = text.empty() ? '\0' : dos::upper(text.front());
  const auto entry = dos::is_letter(letter)
                         ? entry_of_letter(static_cast<std::uint8_t>(letter), std::nullopt)
                         : std::nullopt;
  if (!entry) {
    throw RuntimeError(Code::device_unavailable,
                       letter != '\0' ? std::string{letter, ':'} : std::string());
  }
  choose(*entry);
}

void DriveList::set_list_index(int entry) {
  if (entry < 0 || entry >= list_count()) throw RuntimeError(Code::invalid_property_value);
  choose(static_cast<std::size_t>(entry));
}

void DriveList::choose(std::size_t entry) {
  // Choosing the selected drive again is silent. For another drive the index is set before the
  // event, so a handler already reads the new drive.
  if (entry == selected_) return;
  selected_ = entry;
  raise(on_change);
}

int DriveList::drop_rows() const {
  // Three drives give three rows and twelve give eight. The lower bound keeps one row even for an
  // empty table.
  return std::clamp(static_cast<int>(entries_.size()), 1, most_rows_shown);
}

// Row 0 is the control's own row, so the box starts at row 1. The two extra rows are its border:
// three drives make it five rows high.
Rect DriveList::drop_box() const { return {1, 0, drop_rows() + 2, width()}; }

void DriveList::open() {
  if (entries_.empty()) return;
  open_ = true;
  // The highlight starts on the selected drive, so closing without a move chooses the same entry
  // and raises nothing.
  drop_.reset(entries_.size(), selected_, drop_rows());
}

void DriveList::close(bool keep_highlight) {
  if (!open_) return;
  // Cleared before choose, so that a change handler finds the list closed and a nested close
  // returns at once.
  open_ = false;
  if (keep_highlight && drop_.selected()) choose(*drop_.selected());
}

void DriveList::on_focus_changed(bool focused) {
  if (!focused) close(true);
}

bool DriveList::on_key(const KeyEvent& key) {
  const auto handled = key_press(key);
  if (!handled) return true;
  const KeyEvent& k = *handled;
  // Tested before the open and closed cases, since otherwise Alt+Down would be taken as a plain
  // move.
  if (opens_or_closes(k)) {
    if (open_)
      close(true);
    else
      open();
    return true;
  }
  const bool typed = k.key == Key::Char && !k.ctrl && !k.alt && k.ch >= ' ';
  if (open_) {
    if (k.key == Key::Enter)
      close(true);
    else if (k.key == Key::Escape)
      close(false);
    else if (typed) {
      if (const auto entry = entry_of_letter(k.ch, drop_.selected()))
        drop_.select(*entry, drop_rows());
    } else if (const auto entry = drop_.target(k.key, drop_rows())) {
      drop_.select(*entry, drop_rows());
    }
    // While the list is open, every key that gets this far counts as handled, even one that moved
    // nothing.
    return true;
  }
  if (k.alt) return false;
  if (typed) {
    if (const auto entry = entry_of_letter(k.ch, selected_)) choose(*entry);
    return true;
  }
  // A temporary list view works out the target, so the movement keys follow the same rules closed
  // as open, without touching drop_.
  ListView moves;
  moves.reset(entries_.size(), selected_, drop_rows());
  if (const auto entry = moves.target(k.key, drop_rows())) {
    choose(*entry);
    return true;
  }
  return key.code() != 0;
}

bool DriveList::on_mouse(const MouseEvent& mouse) {
  const bool press = mouse.action == MouseAction::Press || mouse.action == MouseAction::DoubleClick;
  if (mouse.row == 0 && mouse.col >= 0 && mouse.col < width()) {
    if (press) {
      if (open_)
        close(false);
      else
        open();
    }
    return true;
  }
  if (!open_) return true;
  // The layout is relative to the control, as the mouse position is, so the two can be compared
  // directly.
  const ListLayout layout = list_layout(drop_box(), entries_.size());
  const int rows = drop_rows();
  switch (mouse.action) {
    case MouseAction::WheelUp: drop_.scroll_by(-1, rows); return true;
    case MouseAction::WheelDown: drop_.scroll_by(1, rows); return true;
    default: break;
  }
  if (layout.scroll_bar && layout.scroll_bar->contains(mouse.row, mouse.col)) {
    if (!press) return true;
    switch (bar_part(*layout.scroll_bar, mouse.row, drop_, rows)) {
      case BarPart::LineUp:
      case BarPart::PageUp: drop_.scroll_by(-1, rows); break;
      case BarPart::LineDown:
      case BarPart::PageDown: drop_.scroll_by(1, rows); break;
      case BarPart::Thumb: break;
    }
    return true;
  }
  if (!layout.entries.contains(mouse.row, mouse.col)) return true;
  const std::size_t entry =
      drop_.top(rows) + static_cast<std::size_t>(mouse.row - layout.entries.top);
  if (entry >= entries_.size()) return true;
  // Press and drag only move the highlight; the release commits it. Pressing on D: and releasing
  // on E: therefore raises one change, for E:.
  drop_.select(entry, rows);
  if (mouse.action == MouseAction::Release) close(true);
  return true;
}

void DriveList::draw(Screen& screen, Rect inside, const Look& look) const {
  const Rect r = rect_in(inside);
  if (r.empty()) return;
  const Attr normal = look.text_attr(back_color(), fore_color(), enabled());
  const Attr lit = look.selected_attr(back_color(), fore_color());
  const bool focused = has_focus();
  // While the list is open the row follows the highlight, although selected_ and drive() still
  // give the old drive.
  const std::size_t shown = open_ && drop_.selected() ? *drop_.selected() : selected_;
  screen.fill(r, ' ', normal);
  // The last column is kept for the arrow: a width of 28 leaves 27 for text.
  const int text_width = std::max(0, r.width - 1);
  if (focused) screen.hline(r.top, r.left, text_width, ' ', lit);
  const std::string text =
      shown < entries_.size()
          ? shortened_in_middle(entries_[shown], static_cast<std::size_t>(text_width))
          : std::string();
  screen.text(r.top, r.left, text, focused ? lit : normal);
  screen.put(r.top, r.right() - 1, cp437::arrow_down, lit);
  if (focused) screen.set_cursor({r.top, r.left});
}

std::optional<Rect> DriveList::overlay_rect(Rect inside) const {
  if (!open_) return std::nullopt;
  const Rect r = rect_in(inside);
  const Rect box = drop_box();
  return Rect{r.top + box.top, r.left + box.left, box.height, box.width};
}

void DriveList::draw_overlay(Screen& screen, Rect inside, const Look& look) const {
  const auto box = overlay_rect(inside);
  if (!box) return;
  // Entries are cut to the width the layout leaves them inside the box, not to the control's
  // width. The cut texts must outlive draw_list, which gets only views of them.
  const auto width = static_cast<std::size_t>(list_layout(*box, entries_.size()).entries.width);
  std::vector<std::string> shown;
  shown.reserve(entries_.size());
  for (const std::string& entry : entries_) shown.push_back(shortened_in_middle(entry, width));
  draw_list(screen, look, *box, drop_, {back_color(), fore_color(), enabled(), false},
            [&shown](std::size_t i) { return std::string_view(shown[i]); });
}

}  // namespace forms
