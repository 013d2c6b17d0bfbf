#pragma once
// A small set of bytes, for the scans that look for the first of a few characters in a
// command line (separators, operators, quotes).

#include <algorithm>
#include <array>
#include <string_view>

namespace dos {

class CharSet {
 public:
  constexpr explicit CharSet(std::string_view members) {
    for (const char c : members) table_[byte(c)] = true;
    listed_ = members.size() <= list_.size();
    if (listed_)
      for (const char c : members) list_[count_++] = c;
  }

  constexpr bool contains(char c) const { return table_[byte(c)]; }

  // The place of the first member in `text` from `from` on; text.size() when none is. A long
  // text is searched for each member by memchr, which reads many bytes at a time, each
  // search ending at the nearest member found so far; a short one byte by byte.
  constexpr std::size_t find_in(std::string_view text, std::size_t from = 0) const {
    if (listed_ && text.size() - from >= long_text) {
      std::size_t first = text.size();
      for (std::size_t i = 0; i < count_; ++i)
        first = std::min(first, text.substr(0, first).find(list_[i], from));
      return first;
    }
    const char* at = text.data() + from;
    const char* const end = text.data() + text.size();
    while (at != end && !contains(*at)) ++at;
    return static_cast<std::size_t>(at - text.data());
  }

 private:
  static constexpr std::size_t long_text = 32;
  static constexpr std::size_t byte(char c) { return static_cast<unsigned char>(c); }
  std::array<bool, 256> table_{};
  std::array<char, 8> list_{};
  std::size_t count_ = 0;
  bool listed_ = false;
};

}  // namespace dos
