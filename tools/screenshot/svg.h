#pragma once
// A terminal screen as an SVG picture: a rectangle of back colour under each run of
// cells, and each cell's character in its fore colour, on a fixed grid.

#include <string>
#include <vector>

#include "tests/e2e/harness/pty_session.h"

namespace screenshot {

struct Grid {
  int rows = 0;
  int cols = 0;
  std::vector<e2e::Cell> cells;  // row by row

  const e2e::Cell& at(int row, int col) const {
    return cells[static_cast<std::size_t>(row * cols + col)];
  }
};

Grid read_grid(const e2e::PtySession& session);

std::string render_svg(const Grid& grid);

}  // namespace screenshot
