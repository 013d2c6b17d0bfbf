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
    if (static_cast<std::size_t>(count) == max_words) {
      return std::nullopt;
    }
    argv[static_cast<std::size_t>(count++)] = &*at;
    while (at != text.end() && *at != ' ') {
      ++at;
    }
    if (at != text.end()) {
      *at++ = '\0';
    }
  }
}

}  // namespace common
