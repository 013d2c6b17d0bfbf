/*
 * Redraws the edited line in place with cursor movements and an erase. Calls share the starting
 * column and the row the cursor was left in: draw() goes back by them, writes the whole text and
 * records the new row, and finish() draws once more and resets them for the next line. The cells
 * width_of() counts must agree with what shown() puts out, or the cursor lands in the wrong place.
 */
#include "interpreter/console/line_display.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "interpreter/console/line_editor.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/utf8.h"

namespace interpreter {
namespace {

std::string moved(int rows_up, std::size_t column) {
  std::string out = "\r";
  // A terminal takes a count of zero as one, so neither sequence is sent for zero.
  if (rows_up > 0) out += "\x1b[" + std::to_string(rows_up) + "A";
  if (column > 0) out += "\x1b[" + std::to_string(column) + "C";
  return out;
}

}  // namespace

std::string shown(char c) {
  if (c == end_of_file_mark) return "^Z";
  if (c == '\t') return " ";
  return dos::cp437_to_utf8(std::string_view(&c, 1));
}

int column_after(std::string_view text) {
  const auto line_end = text.find_last_of("\r\n");
  if (line_end != std::string_view::npos) text.remove_prefix(line_end + 1);
  int column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      // Stops on the sequence's final byte, which the loop's own ++i then passes.
      i += 2;
      while (i < text.size() && !(text[i] >= 0x40 && text[i] <= 0x7E)) ++i;
    } else if (text[i] == '\b') {
      column = std::max(column - 1, 0);
    } else if (!dos::is_utf8_continuation(text[i]) && static_cast<unsigned char>(text[i]) >= 0x20) {
      ++column;
    }
  }
  return column;
}

std::size_t LineDisplay::width_of(std::string_view text, std::size_t count) const {
  std::size_t width = static_cast<std::size_t>(start_);
  for (std::size_t i = 0; i < count; ++i) width += text[i] == end_of_file_mark ? 2 : 1;
  return width;
}

void LineDisplay::draw(std::string_view text, std::size_t cursor, int columns) {
  const auto width = static_cast<std::size_t>(columns);
  start_ = std::min(start_, columns - 1);
  std::string out;
  if (row_ >= 0) out = moved(row_, static_cast<std::size_t>(start_)) + "\x1b[J";
  for (const char c : text) out += shown(c);
  // Cells are counted from column 0 of the first row, so dividing by the width gives row and
  // column: a start of 8 and 72 characters at width 80 make 80, which is row 1, column 0.
  const std::size_t end = width_of(text, text.size());
  const std::size_t at = width_of(text, cursor);
  // At the right edge the terminal waits to wrap: a blank and a return make it do so.
  const bool at_edge = end > 0 && end % width == 0;
  if (at_edge) out += " \r";
  const int end_row = static_cast<int>(end / width);
  const int at_row = static_cast<int>(at / width);
  if (at != end || at_edge) out += moved(end_row - at_row, at % width);
  row_ = at_row;
  write(out);
}

void LineDisplay::finish(std::string_view text, int columns, std::string_view after) {
  draw(text, text.size(), columns);
  write(after);
  start_at(0);
}

void LineDisplay::write(std::string_view text) const {
  while (!text.empty()) {
    const auto n = ::write(fd_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal that is gone: the read that follows ends the input
    // A write may take only part of the text; the rest goes round again.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace interpreter
