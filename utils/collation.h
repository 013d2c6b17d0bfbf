#pragma once
// DOS's collating order for code page 437, as SORT compares lines: letters in either case
// alike, accented letters with their base letter, every other character by its code page
// 437 byte, and a character that has no code page 437 form after all that have one. Text is
// UTF-8; a byte that begins no UTF-8 character is taken as a code page 437 byte itself, as
// a file written on DOS holds it.

#include <cstddef>
#include <string_view>

namespace utils {

// Below zero when `a` comes before `b`, zero when they collate alike, above zero otherwise,
// each compared from its character `column` on (0 the first; characters, not bytes).
int collate(std::string_view a, std::string_view b, std::size_t column = 0);

}  // namespace utils
