#pragma once
// The prompt and the line being edited as the terminal shows them, wrapped at its width:
// drawn again whole after each change, from the row where the prompt began.

#include <cstddef>
#include <string>
#include <string_view>

namespace interpreter {

class LineDisplay {
 public:
  // `prompt` is UTF-8; the line's text is code page 437. Writes to `fd`.
  LineDisplay(int fd, std::string prompt) : fd_(fd), prompt_(std::move(prompt)) {}

  // The next draw begins where the terminal's cursor is, in that column.
  void start_at(int column) {
    row_ = -1;
    start_ = column;
  }
  // Draws the prompt and `text` with the cursor before text[cursor], where the prompt
  // was drawn last (or where start_at said). After a resize the terminal is taken to keep
  // its rows as they were, cut or widened, as most do.
  void draw(std::string_view text, std::size_t cursor, int columns);
  // The cursor put after the end of the line, then `after` ("\r\n", "^C").
  void finish(std::string_view text, int columns, std::string_view after);
  // Writes `text` (UTF-8) as it is.
  void write(std::string_view text) const;

 private:
  std::size_t width_of(std::string_view text, std::size_t count) const;

  int fd_;
  std::string prompt_;
  int start_ = 0;  // the column the prompt begins in
  int row_ = -1;   // the cursor's row below the prompt's first; -1: nothing drawn yet
};

// How a line's character looks: itself as UTF-8, the end-of-file mark as "^Z".
std::string shown(char c);

}  // namespace interpreter
