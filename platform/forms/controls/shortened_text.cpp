/*
 * Cuts a text that is too long by joining its first and last bytes around three dots.
 */
#include "platform/forms/controls/shortened_text.h"

namespace forms {

std::string shortened_in_middle(std::string_view text, std::size_t width) {
  constexpr std::string_view dots = "...";
  if (text.size() <= width) return std::string(text);
  if (width <= dots.size()) return std::string(text.substr(0, width));
  const std::size_t kept = width - dots.size();
  // Width 4 keeps one byte and gives the tail none: "abcdefgh" becomes "a...".
  const std::size_t tail = kept / 2;
  std::string shown(text.substr(0, kept - tail));
  shown += dots;
  shown += text.substr(text.size() - tail);
  return shown;
}

}  // namespace forms
