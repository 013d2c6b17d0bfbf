#pragma once
// Cutting the command line into words, in place.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace common {

// The launcher's argument table: the entry behind the last word stays null, so it holds
// at most 29 words (the program and 28 arguments).
inline constexpr std::size_t argv_entries = 30;
inline constexpr std::size_t max_words = argv_entries - 1;

// Splits text at blanks (runs of them count as one; tabs, LF and every other byte belong
// to the words). The blank behind each word becomes a NUL and argv refers to the words
// where they stand; text must be followed by a NUL. Returns the number of words, or
// nothing when there are more than max_words: then none of them may be used.
std::optional<std::int16_t> split_words(std::span<char> text, std::span<char*, argv_entries> argv);

// The number of words of a text split or not: blanks and the NULs a split left between
// them separate words.
std::size_t count_words(std::span<const char> text);
// The first word of a text, up to a blank or a NUL; empty when there is none.
std::string_view first_word(std::span<const char> text);

}  // namespace common
