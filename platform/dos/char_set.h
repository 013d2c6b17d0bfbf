#pragma once
// A set of bytes tested by one look-up, for the scans that class every character of a
// command line (separators, operators, quotes).

#include <array>
#include <string_view>

namespace dos {

class CharSet {
 public:
  constexpr CharSet() = default;
  constexpr explicit CharSet(std::string_view members) {
    for (const char c : members) add(c);
  }

  constexpr void add(char c) { members_[byte(c)] = true; }
  constexpr bool contains(char c) const { return members_[byte(c)]; }
  // The place of the first member in `text` from `from` on; text.size() when none is.
  constexpr std::size_t find_in(std::string_view text, std::size_t from = 0) const {
    const char* at = text.data() + from;
    const char* const end = text.data() + text.size();
    while (at != end && !contains(*at)) ++at;
    return static_cast<std::size_t>(at - text.data());
  }
  constexpr CharSet with(char c) const {
    CharSet more = *this;
    more.add(c);
    return more;
  }

 private:
  static constexpr std::size_t byte(char c) { return static_cast<unsigned char>(c); }
  std::array<bool, 256> members_{};
};

}  // namespace dos
