#pragma once
// A text too long for its place, cut in its middle.

#include <cstddef>
#include <string>
#include <string_view>

namespace forms {

// `text` as it fits in `width` cells: whole when it fits, else its start and its end with
// "..." between them (code page 437 has no ellipsis), so that both ends show; the start
// gets the odd cell. Below four cells, only the start.
std::string shortened_in_middle(std::string_view text, std::size_t width);

}  // namespace forms
