/*
 * Edits a text held as one string, with the caret and the selection anchor as offsets into it.
 * Keys pass through key press, then through the movement keys and the editing keys; the mouse
 * turns a cell into an offset. Line breaks are worked out afresh from the text whenever they are
 * needed. The input handlers finish by scrolling the caret into view, and edits report through
 * changed() once text and caret agree.
 */
#include "platform/forms/controls/text_box.h"

#include "platform/forms/look/look.h"
#include "platform/forms/screen/screen.h"

namespace forms {
namespace {

bool is_word(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }
// Takes an unsigned byte, so the upper half of the code page, 128 and above, counts as text.
bool is_control(unsigned char c) { return c < ' ' || c == 127; }

}  // namespace

// The caret, selection and scroll position are reset even when the text is the same; the change
// event is raised only for a different text.
void TextBox::set_text(std::string_view text) {
  caret_ = anchor_ = first_ = 0;
  if (text == text_) return;
  text_ = text;
  changed();
}

void TextBox::changed() { raise(on_change); }

Rect TextBox::text_area() const {
  const Rect own{0, 0, height(), width()};
  // A border needs at least three rows and columns to leave a cell inside; a smaller box uses its
  // whole area for text.
  return border_ && own.height >= 3 && own.width >= 3 ? own.inset(1) : own;
}

// A multi-line box wraps a column short of its width, so the cursor fits after a row.
std::vector<TextLine> TextBox::lines() const {
  if (!multi_line_) return {{0, text_.size()}};
  return wrap_lines(text_, text_area().width - 1);
}

std::size_t TextBox::line_of(const std::vector<TextLine>& lines, std::size_t offset) const {
  const auto after =
      std::upper_bound(lines.begin(), lines.end(), offset,
                       [](std::size_t o, const TextLine& line) { return o < line.begin; });
  return after == lines.begin() ? 0 : static_cast<std::size_t>(after - lines.begin()) - 1;
}

// Positions outside the text are pulled to the nearest place in it, so a click past the end of a
// line puts the caret at its end.
std::size_t TextBox::offset_at(int row, int col) const {
  const Rect area = text_area();
  const auto column = static_cast<std::size_t>(std::max(0, col - area.left));
  if (!multi_line_) return std::min(first_ + column, text_.size());
  const std::vector<TextLine> all = lines();
  // Signed, because a drag above the box gives a negative row; the clamp then picks the first
  // line.
  const long wanted = static_cast<long>(first_) + (row - area.top);
  const auto line =
      static_cast<std::size_t>(std::clamp(wanted, 0L, static_cast<long>(all.size()) - 1));
  return all[line].begin + std::min(column, all[line].end - all[line].begin);
}

// line_end_at gives the length of a line end at this place, or 0, so a CR LF pair is crossed in
// one step and the caret never stops between its halves.
std::size_t TextBox::next(std::size_t at) const {
  return std::min(text_.size(), at + std::max<std::size_t>(1, line_end_at(text_, at)));
}

std::size_t TextBox::previous(std::size_t at) const {
  if (at >= 2 && text_[at - 2] == '\r' && text_[at - 1] == '\n') return at - 2;
  return at > 0 ? at - 1 : 0;
}

// Skips the rest of the word and then the gap, landing on the start of the next word; word_left
// does the reverse.
std::size_t TextBox::word_right(std::size_t at) const {
  while (at < text_.size() && is_word(text_[at])) ++at;
  while (at < text_.size() && !is_word(text_[at])) ++at;
  return at;
}

std::size_t TextBox::word_left(std::size_t at) const {
  while (at > 0 && !is_word(text_[at - 1])) --at;
  while (at > 0 && is_word(text_[at - 1])) --at;
  return at;
}

void TextBox::move_caret(std::size_t to, bool extend) {
  caret_ = to;
  // When extending, the anchor stays behind, and the text between it and the caret is the
  // selection.
  if (!extend) anchor_ = to;
}

std::string TextBox::accepted(std::string_view input) const {
  std::string out;
  out.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    const auto c = static_cast<unsigned char>(input[i]);
    // Line ends become CR LF, or a space in a single-line box. Other control bytes except the tab
    // are dropped.
    if (const std::size_t end = line_end_at(input, i)) {
      out += multi_line_ ? "\r\n" : " ";
      // Together with the loop's own step this passes the whole line end.
      i += end - 1;
    } else if (c == '\t' || !is_control(c)) {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Replaces the selection, or in overwrite mode the character at the caret. The input goes in as
// given, so callers filter it first.
void TextBox::insert(std::string_view input, bool overwrite) {
  bool edited = false;
  if (sel_length() > 0) {
    text_.erase(sel_start(), sel_length());
    // The caret may have been at the end of the erased range. Left there it could lie past the end
    // of the text, and the insertion below would throw.
    caret_ = sel_start();
    edited = true;
  } else if (overwrite && caret_ < text_.size() && line_end_at(text_, caret_) == 0) {
    text_.erase(caret_, 1);
    edited = true;
  }
  const std::size_t limit = multi_line_ ? multi_line_limit : single_line_limit;
  // Measured after the erasing, so replaced text makes room. With room for 3, an input of 5 loses
  // its last 2.
  std::string_view fit = input.substr(0, text_.size() < limit ? limit - text_.size() : 0);
  if (fit.size() < input.size() && !fit.empty() && fit.back() == '\r')
    fit.remove_suffix(1);  // no half line end
  text_.insert(caret_, fit);
  caret_ += fit.size();
  anchor_ = caret_;
  // Erasing alone counts as a change, even if none of the input fitted.
  if (edited || !fit.empty()) changed();
}

void TextBox::erase(std::size_t from, std::size_t to) {
  // An empty range, such as Backspace at the start of the text, raises no change event.
  if (to <= from) return;
  text_.erase(from, to - from);
  caret_ = anchor_ = from;
  changed();
}

void TextBox::erase_selection() { erase(sel_start(), sel_start() + sel_length()); }

void TextBox::copy() const {
  std::string* clipboard = host() ? host()->clipboard() : nullptr;
  if (clipboard && sel_length() > 0) *clipboard = text_.substr(sel_start(), sel_length());
}

void TextBox::paste() {
  const std::string* clipboard = host() ? host()->clipboard() : nullptr;
  // Goes in as one edit with one change event, unlike on_paste, which sends each character through
  // key press.
  if (clipboard) insert(accepted(*clipboard));
}

// first_ counts rows in a multi-line box and columns in a single-line one. With 5 cells shown from
// 0 and the caret at 7, it becomes 7 - 5 + 1 = 3, which shows 3 to 7.
void TextBox::keep_caret_visible() {
  const Rect area = text_area();
  const auto shown = static_cast<std::size_t>(std::max(1, multi_line_ ? area.height : area.width));
  const std::size_t at = multi_line_ ? line_of(lines(), caret_) : caret_;
  if (at < first_) first_ = at;
  if (at >= first_ + shown) first_ = at - shown + 1;
}

bool TextBox::move_key(const KeyEvent& key) {
  const std::vector<TextLine> all = lines();
  const std::size_t line = line_of(all, caret_);
  // Keeps the column, cut to the length of the target line. The column is taken from the caret
  // each time, so crossing a short line loses the wider one.
  const auto to_line = [&](long steps) {
    const auto target = static_cast<std::size_t>(
        std::clamp(static_cast<long>(line) + steps, 0L, static_cast<long>(all.size()) - 1));
    const std::size_t column = caret_ - all[line].begin;
    return all[target].begin + std::min(column, all[target].end - all[target].begin);
  };
  // One row less than the box shows, so a row of the old page stays in view.
  const long page = std::max(1, text_area().height - 1);
  std::size_t to = caret_;
  switch (key.key) {
    case Key::Left: to = key.ctrl ? word_left(caret_) : previous(caret_); break;
    case Key::Right: to = key.ctrl ? word_right(caret_) : next(caret_); break;
    case Key::Home: to = key.ctrl ? 0 : all[line].begin; break;
    case Key::End: to = key.ctrl ? text_.size() : all[line].end; break;
    case Key::Up:
      // Up, Down and the page keys are left unused in a single-line box; edit_key refuses them
      // too, so the caller gets them back.
      if (!multi_line_) return false;
      to = to_line(-1);
      break;
    case Key::Down:
      if (!multi_line_) return false;
      to = to_line(1);
      break;
    case Key::PageUp:
      if (!multi_line_) return false;
      to = to_line(-page);
      break;
    case Key::PageDown:
      if (!multi_line_) return false;
      to = to_line(page);
      break;
    default: return false;
  }
  move_caret(to, key.shift);
  return true;
}

bool TextBox::edit_key(const KeyEvent& key) {
  switch (key.key) {
    case Key::Backspace:
      if (sel_length() > 0)
        erase_selection();
      else
        erase(previous(caret_), caret_);
      return true;
    case Key::Delete:
      // Shift+Delete cuts: it copies and then erases the selection, and without a selection it
      // does nothing.
      if (key.shift) copy();
      if (sel_length() > 0)
        erase_selection();
      else if (!key.shift)
        erase(caret_, next(caret_));
      return true;
    case Key::Insert:  // the toggle itself is the keyboard's
      if (key.ctrl)
        copy();
      else if (key.shift)
        paste();
      return true;
    case Key::Enter:
      if (multi_line_) insert("\r\n");
      // Enter counts as used in a single-line box too, though it changes nothing there.
      return true;
    case Key::Escape: return true;
    case Key::Char: break;
    default: return false;
  }
  if (key.alt) return false;
  if (key.ctrl) {
    if (key.ch == 'x') {
      copy();
      erase_selection();
    } else if (key.ch == 'c') {
      copy();
    } else if (key.ch == 'v') {
      paste();
    }
    // Other Ctrl characters are used up as well, so they are never typed as text.
    return true;
  }
  if (is_control(key.ch) && key.ch != '\t') return true;  // typed control bytes are not text
  const char ch = static_cast<char>(key.ch);
  // With the insert toggle off the character overwrites; a box without a host inserts.
  insert(std::string_view(&ch, 1), host() && !host()->insert_toggle());
  return true;
}

bool TextBox::handle(const KeyEvent& key) {
  // What comes back from key press is the key that gets handled, and an empty result means it was
  // swallowed.
  const auto handled = key_press(key);
  if (!handled) return true;
  return move_key(*handled) || edit_key(*handled);
}

bool TextBox::on_key(const KeyEvent& key) {
  const bool used = handle(key);
  keep_caret_visible();
  return used;
}

// Pasted text goes in as if it were typed, each character through key press.
bool TextBox::on_paste(std::string_view text) {
  const std::string input = accepted(text);
  for (std::size_t i = 0; i < input.size(); ++i) {
    // After accepted(), a line end is a CR LF pair, which is sent as a single Enter; the extra
    // step passes its second byte.
    if (line_end_at(input, i) == 2) {
      handle(key(Key::Enter));
      ++i;
    } else {
      handle(char_key(static_cast<std::uint8_t>(input[i])));
    }
  }
  keep_caret_visible();
  return true;
}

bool TextBox::on_mouse(const MouseEvent& mouse) {
  switch (mouse.action) {
    case MouseAction::Press: move_caret(offset_at(mouse.row, mouse.col), mouse.shift); break;
    // Extends from the anchor that the press set.
    case MouseAction::Drag: move_caret(offset_at(mouse.row, mouse.col), true); break;
    case MouseAction::DoubleClick: {  // the word under the mouse
      std::size_t from = offset_at(mouse.row, mouse.col), to = from;
      while (from > 0 && is_word(text_[from - 1])) --from;
      while (to < text_.size() && is_word(text_[to])) ++to;
      anchor_ = from;
      caret_ = to;
      break;
    }
    case MouseAction::Release: return true;
    default: return false;
  }
  keep_caret_visible();
  return true;
}

void TextBox::draw(Screen& screen, Rect inside, const Look& look) const {
  const Rect r = rect_in(inside);
  const Attr normal = look.text_attr(back_color(), fore_color(), enabled());
  const Attr lit = look.selected_attr(back_color(), fore_color());
  screen.fill(r, ' ', normal);
  const Rect area = text_area();
  if (area.height != height()) look.draw_edges(screen, r, back_color(), Relief::Sunken, normal);
  const Rect at = r.sub(area.top, area.left, area.height, area.width);
  const bool focused = has_focus();
  // Without the focus the range is empty, so the selection stays in place but is not shown.
  const std::size_t sel_from = sel_start(),
                    sel_to = focused ? sel_start() + sel_length() : sel_start();

  const std::vector<TextLine> all = lines();
  // A single-line box scrolls by columns, a multi-line box by rows.
  const std::size_t first_line = multi_line_ ? std::min(first_, all.size() - 1) : 0;
  // first_ may be out of date, for instance after a resize that wraps the text into fewer rows.
  // Drawing cannot correct it, so it limits it for this pass.
  const std::size_t first_column = multi_line_ ? 0 : std::min(first_, text_.size());
  for (int row = 0; row < at.height && first_line + static_cast<std::size_t>(row) < all.size();
       ++row) {
    const TextLine& line = all[first_line + static_cast<std::size_t>(row)];
    for (std::size_t o = line.begin + first_column; o < line.end; ++o) {
      const auto col = static_cast<int>(o - line.begin - first_column);
      if (col >= at.width) break;
      screen.put(at.top + row, at.left + col, static_cast<std::uint8_t>(text_[o]),
                 o >= sel_from && o < sel_to ? lit : normal);
    }
  }
  if (!focused) return;
  const std::size_t line = line_of(all, caret_);
  // Checked before the subtraction, which is unsigned and would wrap around for a caret above the
  // first shown row.
  if (line < first_line) return;
  const auto row = static_cast<int>(line - first_line);
  const auto col = static_cast<int>(caret_ - all[line].begin - first_column);
  // A caret scrolled out of the box sets no cursor; one left of the first shown column comes out
  // negative.
  if (row < at.height && col >= 0 && col < at.width)
    screen.set_cursor({at.top + row, at.left + col});
}

}  // namespace forms
