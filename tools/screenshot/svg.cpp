/*
 * Copies the terminal's screen into a Grid and then builds the SVG text from that copy alone, so
 * the session is not needed while drawing. The drawing takes two passes over the cells, back
 * colours first and characters second, both appending to one string. Positions are the column and
 * row times the fixed cell size.
 */
#include "tools/screenshot/svg.h"

#include "tools/screenshot/palette.h"

namespace screenshot {
namespace {

// A cell of 10 by 20 pixels; 16.6 px of a monospaced font is 10 px wide and fills the
// height, so box-drawing characters meet their neighbours.
constexpr int cell_width = 10;
constexpr int cell_height = 20;
// The baseline's distance from the top of its cell; SVG places text by its baseline, so row 1 is
// written at 20 + 15.5 = 35.5.
constexpr double baseline = 15.5;
constexpr const char* font =
    "font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Menlo, Consolas, monospace\" "
    "font-size=\"16.6\"";

// Works byte by byte and passes other bytes on unchanged, so a character of several UTF-8 bytes
// stays whole.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void backgrounds(const Grid& grid, std::string& out) {
  for (int row = 0; row < grid.rows; ++row) {
    int col = 0;
    while (col < grid.cols) {
      const Rgb back = back_colour(grid.at(row, col));
      // Starting one past col gives each rectangle at least one cell and keeps the outer loop
      // moving. In a row of 4 cells whose last differs, the runs are 0 to 3 (30 px) and 3 to 4 (10
      // px).
      int end = col + 1;
      while (end < grid.cols && back_colour(grid.at(row, end)) == back) ++end;
      out += "<rect x=\"" + std::to_string(col * cell_width) + "\" y=\"" +
             std::to_string(row * cell_height) + "\" width=\"" +
             std::to_string((end - col) * cell_width) + "\" height=\"" +
             std::to_string(cell_height) + "\" fill=\"" + back.hex() + "\"/>\n";
      col = end;
    }
  }
}

void characters(const Grid& grid, std::string& out) {
  for (int row = 0; row < grid.rows; ++row) {
    for (int col = 0; col < grid.cols; ++col) {
      const e2e::Cell& cell = grid.at(row, col);
      // The rectangle already covers a blank cell, so no text element is spent on it.
      if (cell.ch.empty() || cell.ch == " ") continue;
      out += "<text x=\"" + std::to_string(col * cell_width) + "\" y=\"" +
             std::to_string(row * cell_height + baseline) + "\" fill=\"" + fore_colour(cell).hex() +
             "\">" + escaped(cell.ch) + "</text>\n";
    }
  }
}

}  // namespace

Grid read_grid(const e2e::PtySession& session) {
  Grid grid{session.rows(), session.cols(), {}};
  grid.cells.reserve(static_cast<std::size_t>(grid.rows * grid.cols));
  // The row loop must be the outer one: Grid::at finds a cell at row * cols + col.
  for (int row = 0; row < grid.rows; ++row)
    for (int col = 0; col < grid.cols; ++col) grid.cells.push_back(session.cell(row, col));
  return grid;
}

std::string render_svg(const Grid& grid) {
  const std::string width = std::to_string(grid.cols * cell_width);
  const std::string height = std::to_string(grid.rows * cell_height);
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" +
                    height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  out += "<g shape-rendering=\"crispEdges\">\n";
  // SVG paints in document order, so the rectangles have to come before the characters or they
  // would cover them.
  backgrounds(grid, out);
  out += "</g>\n<g " + std::string(font) + " xml:space=\"preserve\">\n";
  characters(grid, out);
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace screenshot
