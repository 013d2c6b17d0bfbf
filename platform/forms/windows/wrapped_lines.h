#pragma once
// A message's lines broken at word boundaries to fit a width.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The lines of `text` (a CR, code 13, starts a new one), each broken at blanks into rows
// of at most `width` characters; a word longer than a row is cut. A line's later rows are
// indented as far as its text after its first run of two or more blanks (the second
// column of a table of keys), else as far as its own leading blanks, when that leaves at
// least half the row.
std::vector<std::string> wrapped_lines(std::string_view text, std::size_t width);

}  // namespace forms
