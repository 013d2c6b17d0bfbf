/*
 * Draws into a row-by-row array of cells, with each write limited by the clip rectangle. The clip
 * never reaches beyond the grid, because set_clip and resize keep it inside, so testing against it
 * is also the bounds check for the array. Lines and boxes are built from fill and put.
 */
#include "platform/forms/screen/screen.h"

#include <new>

namespace forms {

Screen::Screen(int rows, int cols) { resize({rows, cols}); }

void Screen::resize(Size size) {
  // Checked before anything changes, so a refused size leaves the grid, clip and cursor as they
  // were.
  if (!can_hold(size)) throw std::bad_alloc();
  size_ = {std::max(0, size.rows), std::max(0, size.cols)};
  cells_.assign(static_cast<std::size_t>(size_.rows) * static_cast<std::size_t>(size_.cols),
                Cell{});
  clip_ = bounds();
  cursor_.reset();
}

Rect Screen::set_clip(Rect clip) {
  const Rect old = clip_;
  clip_ = clip.intersect(bounds());
  return old;
}

void Screen::put(int row, int col, std::uint8_t ch, Attr attr) {
  if (visible(row, col)) cells_[index(row, col)] = {ch, attr};
}

void Screen::set_attr(int row, int col, Attr attr) {
  if (visible(row, col)) cells_[index(row, col)].attr = attr;
}

int Screen::text(int row, int col, std::string_view cp437, Attr attr) {
  // The column advances for clipped characters too, so the result does not depend on the clip.
  for (char c : cp437) put(row, col++, static_cast<std::uint8_t>(c), attr);
  return col;
}

void Screen::fill(Rect area, std::uint8_t ch, Attr attr) {
  const Rect r = area.intersect(clip_);
  for (int row = r.top; row < r.bottom(); ++row)
    for (int col = r.left; col < r.right(); ++col) cells_[index(row, col)] = {ch, attr};
}

void Screen::hline(int row, int col, int width, std::uint8_t ch, Attr attr) {
  fill({row, col, 1, width}, ch, attr);
}

void Screen::vline(int row, int col, int height, std::uint8_t ch, Attr attr) {
  fill({row, col, height, 1}, ch, attr);
}

// Corners are drawn apart from the edges, and the tests on bottom and right keep a box one cell
// high or wide from drawing an edge twice. At width 1 the horizontal edge has width -1, which
// fill's intersection turns into nothing.
void Screen::box(Rect area, const BoxChars& chars, Attr attr) {
  if (area.empty()) return;
  const int top = area.top, bottom = area.bottom() - 1, left = area.left, right = area.right() - 1;
  hline(top, left + 1, area.width - 2, chars.horizontal, attr);
  vline(top + 1, left, area.height - 2, chars.vertical, attr);
  if (bottom > top) hline(bottom, left + 1, area.width - 2, chars.horizontal, attr);
  if (right > left) vline(top + 1, right, area.height - 2, chars.vertical, attr);
  put(top, left, chars.top_left, attr);
  if (right > left) put(top, right, chars.top_right, attr);
  if (bottom > top) put(bottom, left, chars.bottom_left, attr);
  if (bottom > top && right > left) put(bottom, right, chars.bottom_right, attr);
}

void Screen::set_cursor(Point at) {
  if (visible(at.row, at.col))
    cursor_ = at;
  else
    cursor_.reset();
}

}  // namespace forms
