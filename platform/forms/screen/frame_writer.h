#pragma once
// The bytes that bring a terminal from the frame it shows to the next one, composed in
// memory so that a frame goes out in one write.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/screen/cell.h"
#include "platform/forms/screen/geometry.h"

namespace forms {

class Screen;

// What the frame writer needs of a terminal type, as its description in the terminal
// database gives it; an empty string is a capability the type lacks.
struct TerminalCodes {
  // 16 (bright colours of their own), 8 (a bright fore colour is bold) or 0 (no colour:
  // bold and reverse video).
  int colours = 0;
  // The fore and back colour strings by the terminal's colour number (0-15).
  std::array<std::string, 16> fore, back;
  std::string reset_attributes;  // sgr0
  std::string bold, reverse;
  std::string line_drawing_on, line_drawing_off;  // smacs, rmacs
  std::string hide_cursor, show_cursor;           // civis, cnorm
  std::string clear_all;
  std::string margins_off, margins_on;  // rmam, smam
  bool auto_margins = false;            // am: the last column wraps...
  bool wrap_glitch = false;             // xenl: ...only at the next character
  // The line-drawing set: the character the terminal shows a VT100 line-drawing letter
  // by, in the line-drawing set where line_drawing[letter] says so, else the ASCII one.
  struct Glyph {
    char ch = 0;
    bool line_drawing = false;
  };
  std::array<Glyph, 128> line_drawing_glyphs{};
  // The cursor to a cell; to the right by a count (empty where the type has none); one
  // character repeated a count of times (empty where the type has none).
  std::function<std::string(int row, int col)> address;
  std::function<std::string(int count)> right;
  std::function<std::string(char ch, int count)> repeat;
};

// Composes frames for one terminal. It remembers what the terminal shows (the cells, the
// colours set, the cursor), so that a frame sends only the cells that changed, with no
// colour change that changes nothing (the colours of a change in one sequence where the
// terminal's are ECMA-48 renditions); the terminal's repeat is used for runs of one ASCII
// character only (many terminals repeat any other wrongly).
class FrameWriter {
 public:
  FrameWriter(TerminalCodes codes, bool utf8);

  // The terminal shows nothing known (just set up, or repainted by someone else): the
  // next frame sends every cell and its colours, and the cursor is hidden.
  void forget(std::string& out);
  // Appends what shows `screen` on a terminal of `terminal` size.
  void write(const Screen& screen, Size terminal, std::string& out);
  // Appends what puts the cursor at a cell, for whatever the terminal shows next.
  void leave_cursor_at(int row, int col, std::string& out);

 private:
  struct Pen {
    int fore = -1, back = -1;  // the terminal's colour numbers; -1: unknown
    bool bold = false, reverse = false;
    bool line_drawing = false;
    bool known = false;
  };
  struct Glyph {
    char bytes[4] = {};
    std::uint8_t length = 0;
    bool line_drawing = false;
    bool ascii = false;  // one byte that any terminal repeats right
  };

  Pen pen_of(Attr attr, bool line_drawing) const;
  Glyph glyph_of(std::uint8_t ch) const;
  void set_pen(const Pen& pen, std::string& out);
  void move_to(int row, int col, std::string& out);
  void at_right_margin(Size terminal);
  // The cells of one row from `col` that are one run of the same cell to send.
  int run_length(const Screen& screen, int row, int col, int end) const;
  bool changed(const Screen& screen, std::size_t i) const;
  void write_cell(const Screen& screen, int row, int col, Size terminal, std::string& out);

  TerminalCodes codes_;
  bool utf8_;
  bool reset_ends_line_drawing_;
  std::vector<Cell> shown_;
  Size shown_size_{};
  bool full_ = true;
  Pen pen_;
  int cursor_row_ = -1, cursor_col_ = -1;  // -1: unknown
  bool wrap_pending_ = false;              // there once a character is written
  bool cursor_visible_ = false;
  std::array<Glyph, 256> glyphs_{};  // by code page 437 character, as glyph_of makes them
};

}  // namespace forms
