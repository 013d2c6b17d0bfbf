#include "platform/forms/screen/frame_writer.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/dos/cp437_text.h"
#include "platform/dos/utf8.h"
#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/screen/eight_colours.h"
#include "platform/forms/screen/screen.h"

namespace forms {
namespace {

// The terminal numbers the eight colours in another order than the PC.
constexpr std::array<int, 8> terminal_colour = {0, 4, 2, 6, 1, 5, 3, 7};

// A run shorter than this is sent cell by cell: the repeat costs more.
constexpr int shortest_repeat = 8;

}  // namespace

FrameWriter::FrameWriter(TerminalCodes codes, bool utf8)
    : codes_(std::move(codes)),
      utf8_(utf8),
      reset_ends_line_drawing_(codes_.line_drawing_off.empty() ||
                               codes_.reset_attributes.find(codes_.line_drawing_off) !=
                                   std::string::npos) {
  for (int ch = 0; ch < static_cast<int>(glyphs_.size()); ++ch)
    glyphs_[static_cast<std::size_t>(ch)] = glyph_of(static_cast<std::uint8_t>(ch));
}

void FrameWriter::forget(std::string& out) {
  full_ = true;
  pen_ = Pen{};
  cursor_row_ = cursor_col_ = -1;
  wrap_pending_ = false;
  out += codes_.hide_cursor;
  cursor_visible_ = false;
}

FrameWriter::Pen FrameWriter::pen_of(Attr attr, bool line_drawing) const {
  const int fore = fore_of(attr), back = back_of(attr);
  Pen pen;
  pen.known = true;
  pen.line_drawing = line_drawing;
  if (codes_.colours == 0) {
    pen.bold = (fore & 8) != 0;
    pen.reverse = back != black;
  } else if (codes_.colours >= 16) {
    pen.fore = terminal_colour[fore & 7] | (fore & 8);
    pen.back = terminal_colour[back & 7] | (back & 8);
  } else {
    const EightColours eight = eight_colours(attr);
    pen.bold = eight.bold;
    pen.fore = terminal_colour[eight.fore];
    pen.back = terminal_colour[eight.back];
  }
  return pen;
}

FrameWriter::Glyph FrameWriter::glyph_of(std::uint8_t ch) const {
  Glyph g;
  if (utf8_) {
    const char32_t c = dos::cp437_to_unicode(ch);
    std::string bytes;
    dos::append_utf8(bytes, c);
    g.length = static_cast<std::uint8_t>(std::min<std::size_t>(bytes.size(), sizeof g.bytes));
    std::copy_n(bytes.begin(), g.length, g.bytes);
    g.ascii = c >= 0x20 && c < 0x7F;
    return g;
  }
  const cp437::NarrowGlyph narrow = cp437::to_narrow(ch);
  char shown = narrow.ch;
  if (narrow.line_drawing) {
    const auto letter = static_cast<unsigned char>(narrow.ch) & 0x7F;
    const TerminalCodes::Glyph& drawn = codes_.line_drawing_glyphs[letter];
    shown = drawn.ch ? drawn.ch : '+';
    g.line_drawing = drawn.line_drawing;
  }
  g.bytes[0] = shown;
  g.length = 1;
  g.ascii = !g.line_drawing && shown >= 0x20 && shown < 0x7F;
  return g;
}

namespace {

// The parameters of one select-graphic-rendition sequence (ESC [ params m), digits and
// semicolons only; nothing for any other string.
std::optional<std::string_view> sgr_parameters(std::string_view code) {
  if (code.size() < 3 || code.substr(0, 2) != "\x1b[" || code.back() != 'm') return std::nullopt;
  const std::string_view params = code.substr(2, code.size() - 3);
  if (params.find_first_not_of("0123456789;") != std::string_view::npos) return std::nullopt;
  return params;
}

// Appends `code` to `out`, joined to a rendition sequence that `out` ends with when both
// are such sequences ("\e[37m" and "\e[41m" as "\e[37;41m"); `joinable` is where that
// one starts, or npos.
void append_rendition(std::string& out, std::size_t& joinable, std::string_view code) {
  if (code.empty()) return;
  const auto params = sgr_parameters(code);
  if (params && joinable != std::string::npos) {
    out.pop_back();                              // its 'm'
    if (out.size() == joinable + 2) out += '0';  // an empty list is a reset: said so
    out += ';';
    out += params->empty() ? std::string_view("0") : *params;
    out += 'm';
    return;
  }
  const std::size_t start = out.size();
  out += code;
  joinable = params ? start : std::string::npos;
}

}  // namespace

void FrameWriter::set_pen(const Pen& pen, std::string& out) {
  // Bold and reverse are only turned off by resetting every attribute.
  std::size_t joinable = std::string::npos;
  if (!pen_.known || (pen_.bold && !pen.bold) || (pen_.reverse && !pen.reverse)) {
    // A reset that ends in a rendition sequence (xterm's "\e(B\e[m") is joined too.
    const std::string& reset = codes_.reset_attributes;
    const std::size_t last = reset.rfind("\x1b[");
    out += reset;
    if (last != std::string::npos && sgr_parameters(std::string_view(reset).substr(last)))
      joinable = out.size() - (reset.size() - last);
    pen_ = Pen{};
    pen_.known = true;
    // Where the reset does not say it leaves the line-drawing set, it may be left on.
    pen_.line_drawing = !utf8_ && !reset_ends_line_drawing_;
  }
  if (pen.bold && !pen_.bold) append_rendition(out, joinable, codes_.bold);
  if (pen.reverse && !pen_.reverse) append_rendition(out, joinable, codes_.reverse);
  if (pen.fore >= 0 && pen.fore != pen_.fore)
    append_rendition(out, joinable, codes_.fore[static_cast<std::size_t>(pen.fore)]);
  if (pen.back >= 0 && pen.back != pen_.back)
    append_rendition(out, joinable, codes_.back[static_cast<std::size_t>(pen.back)]);
  if (pen.line_drawing != pen_.line_drawing)
    out += pen.line_drawing ? codes_.line_drawing_on : codes_.line_drawing_off;
  pen_ = pen;
}

// Past the last column, a terminal that wraps only at the next character (am and xenl)
// puts that character at the start of the next row: a frame goes on there with no move.
// Any other move from there is made by address, and at the last row the cursor's place is
// the terminal's own business.
void FrameWriter::at_right_margin(Size terminal) {
  const bool wraps_late = codes_.auto_margins && codes_.wrap_glitch;
  if (wraps_late && cursor_row_ >= 0 && cursor_row_ + 1 < terminal.rows) {
    ++cursor_row_;
    cursor_col_ = 0;
    wrap_pending_ = true;
  } else {
    cursor_row_ = cursor_col_ = -1;
  }
}

void FrameWriter::move_to(int row, int col, std::string& out) {
  if (row == cursor_row_ && col == cursor_col_) return;
  std::string address = codes_.address(row, col);
  if (row == cursor_row_ && col > cursor_col_ && cursor_col_ >= 0 && !wrap_pending_ &&
      codes_.right) {
    std::string right = codes_.right(col - cursor_col_);
    if (!right.empty() && right.size() < address.size()) address = std::move(right);
  }
  out += address;
  cursor_row_ = row;
  cursor_col_ = col;
  wrap_pending_ = false;
}

void FrameWriter::leave_cursor_at(int row, int col, std::string& out) {
  out += codes_.address(row, col);
  cursor_row_ = cursor_col_ = -1;
  wrap_pending_ = false;
}

bool FrameWriter::changed(const Screen& screen, std::size_t i) const {
  return full_ || shown_[i] != screen.cells()[i];
}

int FrameWriter::run_length(const Screen& screen, int row, int col, int end) const {
  const auto cells = screen.cells();
  const auto at = [&](int c) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(screen.cols()) +
           static_cast<std::size_t>(c);
  };
  int n = 1;
  while (col + n < end && cells[at(col + n)] == cells[at(col)] && changed(screen, at(col + n))) ++n;
  return n;
}

void FrameWriter::write_cell(const Screen& screen, int row, int col, Size terminal,
                             std::string& out) {
  const Cell& cell = screen.at(row, col);
  const Glyph& glyph = glyphs_[cell.ch];
  move_to(row, col, out);
  set_pen(pen_of(cell.attr, glyph.line_drawing), out);
  // The last cell of a terminal that wraps at once would scroll the screen: written with
  // the margins off, or not at all where they cannot be turned off.
  const bool last = row == terminal.rows - 1 && col == terminal.cols - 1;
  const bool wraps = last && codes_.auto_margins && !codes_.wrap_glitch;
  if (wraps && (codes_.margins_off.empty() || codes_.margins_on.empty())) return;
  if (wraps) out += codes_.margins_off;
  out.append(glyph.bytes, glyph.length);
  wrap_pending_ = false;
  if (wraps) out += codes_.margins_on;
  ++cursor_col_;
  if (cursor_col_ >= terminal.cols) at_right_margin(terminal);
}

void FrameWriter::write(const Screen& screen, Size terminal, std::string& out) {
  if (screen.size() != shown_size_) {
    shown_.assign(screen.cells().size(), Cell{});
    shown_size_ = screen.size();
    full_ = true;
  }
  const int rows = std::min(screen.rows(), terminal.rows);
  const int cols = std::min(screen.cols(), terminal.cols);
  // Cells of the terminal that the grid does not cover are cleared once.
  if (full_ && (rows < terminal.rows || cols < terminal.cols)) {
    set_pen(pen_of(attr(black, light_grey), false), out);
    out += codes_.clear_all;
    cursor_row_ = cursor_col_ = -1;
    wrap_pending_ = false;
  }
  const auto cells = screen.cells();
  // Room for a whole frame at once (three bytes a cell in UTF-8, and the moves and
  // colours): the bytes grow in place.
  if (full_) out.reserve(out.size() + cells.size() * 4);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols;) {
      const std::size_t i =
          static_cast<std::size_t>(row) * static_cast<std::size_t>(screen.cols()) +
          static_cast<std::size_t>(col);
      if (!changed(screen, i)) {
        ++col;
        continue;
      }
      // A run of one ASCII character ends before the last column: a repeat that reaches
      // the margin is another thing some terminals get wrong.
      const int run = codes_.repeat ? run_length(screen, row, col, cols - 1) : 1;
      const Glyph& glyph = glyphs_[cells[i].ch];
      if (run < shortest_repeat || !glyph.ascii) {
        // No part of a run that cannot be repeated can be either: cell by cell, at once.
        for (int n = 0; n < run; ++n, ++col) {
          write_cell(screen, row, col, terminal, out);
          shown_[i + static_cast<std::size_t>(n)] = cells[i + static_cast<std::size_t>(n)];
        }
        continue;
      }
      std::string repeated = codes_.repeat(glyph.bytes[0], run);
      if (!repeated.empty() && static_cast<int>(repeated.size()) < run) {
        move_to(row, col, out);
        set_pen(pen_of(cells[i].attr, false), out);
        out += repeated;
        wrap_pending_ = false;
        std::fill_n(shown_.begin() + static_cast<std::ptrdiff_t>(i), run, cells[i]);
        cursor_col_ += run;
        col += run;
        continue;
      }
      write_cell(screen, row, col, terminal, out);
      shown_[i] = cells[i];
      ++col;
    }
  }
  full_ = false;
  const auto cursor = screen.cursor();
  const bool visible = cursor && cursor->row < rows && cursor->col < cols;
  if (visible) {
    if (wrap_pending_) cursor_row_ = cursor_col_ = -1;  // shown where it is, not where it goes
    move_to(cursor->row, cursor->col, out);
  }
  if (visible != cursor_visible_) out += visible ? codes_.show_cursor : codes_.hide_cursor;
  cursor_visible_ = visible;
}

}  // namespace forms
