/*
 * Finds which frame edges a cell touches and computes new rectangles for moving or sizing, without
 * keeping state or changing the rectangle passed in.
 */
#include "platform/forms/windows/window_tracking.h"

#include <algorithm>

namespace forms {
namespace {

// std::clamp with the upper limit never below the lower one.
int limit(int value, int low, int high) { return std::clamp(value, low, std::max(low, high)); }

}  // namespace

Edges edges_at(const Rect& w, Point at, bool title_bar) {
  if (!w.contains(at)) return 0;
  Edges edges = 0;
  if (at.col == w.left) edges |= edge_left;
  if (at.col == w.right() - 1) edges |= edge_right;
  if (at.row == w.bottom() - 1) edges |= edge_bottom;
  // Comes last: under a title bar the top row counts only where another edge was found.
  if (at.row == w.top && (!title_bar || edges != 0)) edges |= edge_top;
  return edges;
}

Rect moved(const Rect& w, int rows, int cols, Size screen) {
  Rect out = w;
  // A window taller than the screen is pinned to row 0.
  out.top = limit(w.top + rows, 0, screen.rows - w.height);
  out.left = limit(w.left + cols, 0, screen.cols - w.width);
  return out;
}

Rect sized(const Rect& w, Edges edges, int rows, int cols, Size least, Size screen) {
  Rect out = w;
  if (edges & edge_right)
    out.width = limit(w.width + cols, least.cols, std::max(screen.cols - w.left, w.width));
  if (edges & edge_bottom)
    out.height = limit(w.height + rows, least.rows, std::max(screen.rows - w.top, w.height));
  if (edges & edge_left) {
    // The right side stays put: with left 10, width 20 and least.cols 5, moving by 30 stops at
    // left 25, width 5.
    out.left = limit(w.left + cols, std::min(0, w.left), w.right() - least.cols);
    out.width = w.right() - out.left;
  }
  if (edges & edge_top) {
    out.top = limit(w.top + rows, std::min(0, w.top), w.bottom() - least.rows);
    out.height = w.bottom() - out.top;
  }
  return out;
}

}  // namespace forms
