#pragma once
// The edges of a window's frame at a cell, and the window moved or sized on the screen.

#include <cstdint>

#include "platform/forms/screen/geometry.h"

namespace forms {

// The edges of a window that sizing takes along, as bits.
enum Edge : std::uint8_t { edge_left = 1, edge_top = 2, edge_right = 4, edge_bottom = 8 };
using Edges = std::uint8_t;

// The edges of a bordered window's frame at a screen cell: one on a side, two at a corner,
// none elsewhere. The top row counts only at its corners when it is a title bar.
Edges edges_at(const Rect& window, Point at, bool title_bar);

// The window moved by (rows, cols), kept on the screen as far as it fits there.
Rect moved(const Rect& window, int rows, int cols, Size screen);

// The window with `edges` moved by (rows, cols): at least `least` in size and not out
// over the screen's edges (a window already larger keeps its size as the upper limit).
Rect sized(const Rect& window, Edges edges, int rows, int cols, Size least, Size screen);

}  // namespace forms
