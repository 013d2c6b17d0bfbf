#pragma once
// Points, sizes and rectangles of screen cells.

#include <algorithm>

namespace forms {

struct Point {
  int row = 0;
  int col = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int rows = 0;
  int cols = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle of cells: Top, Left, Height, Width. bottom() and right() are one past the end.
struct Rect {
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;

  int bottom() const { return top + height; }
  int right() const { return left + width; }
  bool empty() const { return height <= 0 || width <= 0; }
  bool contains(int row, int col) const {
    return row >= top && row < bottom() && col >= left && col < right();
  }
  bool contains(Point p) const { return contains(p.row, p.col); }

  Rect intersect(const Rect& o) const {
    const int t = std::max(top, o.top), l = std::max(left, o.left);
    const int b = std::min(bottom(), o.bottom()), r = std::min(right(), o.right());
    return {t, l, std::max(0, b - t), std::max(0, r - l)};
  }
  // The rectangle `n` cells in from every side.
  Rect inset(int n) const {
    return {top + n, left + n, std::max(0, height - 2 * n), std::max(0, width - 2 * n)};
  }
  // A rectangle given relative to this one's top-left corner, in this one's coordinates.
  Rect sub(int t, int l, int h, int w) const { return {top + t, left + l, h, w}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace forms
