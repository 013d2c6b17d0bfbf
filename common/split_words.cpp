/*
 * Splits a command line into words in place, and offers a count and a first word that leave the
 * text unchanged.
 */
#include "common/split_words.h"

namespace common {

std::optional<std::int16_t> split_words(std::span<char> text, std::span<char*, argv_entries> argv) {
  std::int16_t count = 0;
  auto at = text.begin();
  for (;;) {
    while (at != text.end() && *at == ' ') {
      ++at;
    }
    if (at == text.end()) {
      return count;
    }
    // Tested only when another word begins, so blanks behind the last allowed word do no harm.
    if (static_cast<std::size_t>(count) == max_words) {
      return std::nullopt;
    }
    argv[static_cast<std::size_t>(count++)] = &*at;
    while (at != text.end() && *at != ' ') {
      ++at;
    }
    // A word that runs to the end of the text gets no NUL here; it needs the one behind the text.
    if (at != text.end()) {
      *at++ = '\0';
    }
  }
}

namespace {

// NUL counts too, so "a\0b", already split, still has two words.
bool separates(char c) { return c == ' ' || c == '\0'; }

}  // namespace

std::size_t count_words(std::span<const char> text) {
  std::size_t count = 0;
  bool in_word = false;
  for (const char c : text) {
    if (separates(c)) {
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      ++count;
    }
  }
  return count;
}

std::string_view first_word(std::span<const char> text) {
  auto at = text.begin();
  while (at != text.end() && separates(*at)) ++at;
  auto end = at;
  while (end != text.end() && !separates(*end)) ++end;
  return {at, end};
}

}  // namespace common
