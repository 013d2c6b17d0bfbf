#pragma once
// The line being edited as the terminal shows it after its prompt, wrapped at the
// terminal's width: drawn again whole after each change, from where it began.

#include <cstddef>
#include <string>
#include <string_view>

namespace interpreter {

class LineDisplay {
 public:
  // The line's text is code page 437. Writes to `fd`.
  explicit LineDisplay(int fd) : fd_(fd) {}

  // The next draw begins where the terminal's cursor is, in that column (just after the
  // prompt, which is never drawn again).
  void start_at(int column) {
    row_ = -1;
    start_ = column;
  }
  // Draws `text` with the cursor before text[cursor], where the line was drawn last (or
  // where start_at said). After a resize the terminal is taken to keep its rows as they
  // were, cut or widened, as most do.
  void draw(std::string_view text, std::size_t cursor, int columns);
  // The cursor put after the end of the line, then `after` ("\r\n", "^C").
  void finish(std::string_view text, int columns, std::string_view after);
  // Writes `text` (UTF-8) as it is.
  void write(std::string_view text) const;

 private:
  std::size_t width_of(std::string_view text, std::size_t count) const;

  int fd_;
  int start_ = 0;  // the column the line begins in
  int row_ = -1;   // the cursor's row below the line's first; -1: nothing drawn yet
};

// How a line's character looks: itself as UTF-8, the end-of-file mark as "^Z".
std::string shown(char c);

// The column a terminal's cursor is left in by `text` written from column 0: the
// characters after its last line end, less the escape sequences' ("$E[1m" of a PROMPT).
int column_after(std::string_view text);

}  // namespace interpreter
