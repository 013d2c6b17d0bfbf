#pragma once
// Text broken into rows at line ends and blanks, as text boxes and labels wrap it.

#include <cstddef>
#include <string_view>
#include <vector>

namespace forms {

// One row of wrapped text: the characters [begin, end) of the text.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// `text` broken into rows of at most `width` characters: a line end (CR LF, CR or LF)
// always ends a row, and a row too long for the width ends before its last blank that
// fits (the blank is left out) or, for a word longer than the width, within the word.
// Blanks elsewhere, leading ones too, stay. There is always at least one row.
std::vector<TextLine> wrap_lines(std::string_view text, int width);

// The length of the line end at `at`, 0 when there is none.
std::size_t line_end_at(std::string_view text, std::size_t at);

}  // namespace forms
