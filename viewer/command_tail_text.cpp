#include "viewer/command_tail_text.h"

namespace viewer {

std::string command_tail_text(std::string_view tail) {
  std::string text;
  const std::size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) return text;
  for (const char c : tail.substr(first)) {
    if (c == '\r' || c == '\0') break;
    text.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return text;
}

}  // namespace viewer
