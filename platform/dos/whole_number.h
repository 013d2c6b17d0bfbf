#pragma once
// A number that is the whole of a text: a command's word ("ERRORLEVEL 2", "/+3"), a field
// of a host record. Digits alone (a '-' before them where the type has a sign), nothing
// before or after them, and no more than the type holds.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace dos {

template <typename Number>
std::optional<Number> whole_number(std::string_view text) {
  Number value{};
  const char* const end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace dos
