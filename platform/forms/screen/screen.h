#pragma once
// The grid of cells the forms screen is drawn into, clipped, and the largest one held.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/forms/screen/cell.h"
#include "platform/forms/screen/geometry.h"

namespace forms {

// The largest screen the run time holds. A terminal of more cells is one no screen can be
// kept for (curses keeps tens of bytes for each cell, three times over): taken as a
// shortage of memory.
inline constexpr int most_rows_or_cols = 32767;
inline constexpr std::size_t most_cells = std::size_t{1} << 22;
constexpr bool can_hold(Size size) {
  return size.rows <= most_rows_or_cols && size.cols <= most_rows_or_cols &&
         static_cast<std::size_t>(size.rows) * static_cast<std::size_t>(size.cols) <= most_cells;
}

// The characters of a box: corners, then the horizontal and vertical lines.
struct BoxChars {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// The grid of cells that the forms screen is drawn into. Every drawing call is clipped to
// the clip rectangle (at most the whole grid); cells outside it are left alone. Text is
// code page 437 bytes.
class Screen {
 public:
  Screen(int rows, int cols);

  int rows() const { return size_.rows; }
  int cols() const { return size_.cols; }
  Size size() const { return size_; }
  Rect bounds() const { return {0, 0, size_.rows, size_.cols}; }

  // Changes the grid's size; every cell becomes a blank in light grey on black. A size it
  // cannot hold throws std::bad_alloc.
  void resize(Size size);

  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
  std::span<const Cell> cells() const { return cells_; }

  Rect clip() const { return clip_; }
  // Sets the clip rectangle (cut to the grid) and returns the one it replaces.
  Rect set_clip(Rect clip);

  void put(int row, int col, std::uint8_t ch, Attr attr);
  // Changes the attribute of a cell and keeps its character.
  void set_attr(int row, int col, Attr attr);
  // Writes text from (row, col) to the right; returns the column after the last character.
  int text(int row, int col, std::string_view cp437, Attr attr);
  void fill(Rect area, std::uint8_t ch, Attr attr);
  void hline(int row, int col, int width, std::uint8_t ch, Attr attr);
  void vline(int row, int col, int height, std::uint8_t ch, Attr attr);
  // The outline of `area`; a box less than 2 cells high or wide draws what fits.
  void box(Rect area, const BoxChars& chars, Attr attr);

  // The text cursor: shown at a cell, or hidden (the default). A cursor set outside the
  // clip rectangle stays hidden.
  std::optional<Point> cursor() const { return cursor_; }
  void set_cursor(Point at);
  void hide_cursor() { cursor_.reset(); }

  friend bool operator==(const Screen&, const Screen&) = default;

 private:
  std::size_t index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(size_.cols) +
           static_cast<std::size_t>(col);
  }
  bool visible(int row, int col) const { return clip_.contains(row, col); }

  Size size_;
  std::vector<Cell> cells_;
  Rect clip_;
  std::optional<Point> cursor_;
};

// Narrows the clip rectangle for one scope and puts the old one back at its end.
class ClipScope {
 public:
  ClipScope(Screen& screen, Rect area)
      : screen_(screen), saved_(screen.set_clip(screen.clip().intersect(area))) {}
  ~ClipScope() { screen_.set_clip(saved_); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Screen& screen_;
  Rect saved_;
};

}  // namespace forms
