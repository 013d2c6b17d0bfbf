#include "interpreter/line_display.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "interpreter/line_editor.h"
#include "platform/dos/cp437_text.h"

namespace interpreter {
namespace {

// The columns of UTF-8 text made from code page 437: one for each character.
std::size_t columns_of_utf8(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string moved(int rows_up, std::size_t column) {
  std::string out = "\r";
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

std::size_t LineDisplay::width_of(std::string_view text, std::size_t count) const {
  std::size_t width = static_cast<std::size_t>(start_) + columns_of_utf8(prompt_);
  for (std::size_t i = 0; i < count; ++i) width += text[i] == end_of_file_mark ? 2 : 1;
  return width;
}

void LineDisplay::draw(std::string_view text, std::size_t cursor, int columns) {
  const auto width = static_cast<std::size_t>(columns);
  start_ = std::min(start_, columns - 1);
  std::string out;
  if (row_ >= 0) out = moved(row_, static_cast<std::size_t>(start_)) + "\x1b[J";
  out += prompt_;
  for (const char c : text) out += shown(c);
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
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace interpreter
