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

  // The place of the first member in `text` from `from` on; text.size() when none is. The
  // first bytes are looked at one by one; past them, the text is searched for each member
  // by memchr, which reads many bytes at a time, each search ending at the nearest member
  // found so far.
  constexpr std::size_t find_in(std::string_view text, std::size_t from = 0) const {
    const std::size_t near_end = listed_ ? std::min(text.size(), from + near) : text.size();
    for (; from < near_end; ++from)
      if (contains(text[from])) return from;
    std::size_t first = text.size();
    for (std::size_t i = 0; i < count_ && from < first; ++i)
      first = std::min(first, text.substr(0, first).find(list_[i], from));
    return first;
  }

 private:
  static constexpr std::size_t near = 16;
  static constexpr std::size_t byte(char c) { return static_cast<unsigned char>(c); }
  std::array<bool, 256> table_{};
  std::array<char, 8> list_{};
  std::size_t count_ = 0;
  bool listed_ = false;
};

}  // namespace dos
