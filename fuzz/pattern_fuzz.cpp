// The file-list pattern matcher on any name and any pattern list, against a plain
// table-driven matcher of the same rules: ';' between patterns, blanks around each
// dropped, '*' any run of characters, '?' any one or none where the name's part ends (at
// a '.' or the end), ASCII letters in either case, and a name without a '.' matching also
// as if it ended in one.
//
// Input: the name, a NUL, the patterns.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/find.h"

namespace {

// Longer texts only go through the matcher, so that the comparison stays quick.
constexpr std::size_t longest_compared = 512;

// match[i][j]: whether the first i characters of the name match the first j of the pattern.
bool glob(std::string_view name, std::string_view pattern) {
  const std::size_t n = name.size(), m = pattern.size();
  std::vector<std::vector<char>> match(n + 1, std::vector<char>(m + 1, 0));
  match[0][0] = 1;
  for (std::size_t i = 0; i <= n; ++i) {
    const bool part_ends = i == n || name[i] == '.';
    for (std::size_t j = 1; j <= m; ++j) {
      const char p = pattern[j - 1];
      const bool took = i > 0 && match[i - 1][j - 1] != 0;
      if (p == '*')
        match[i][j] = match[i][j - 1] || (i > 0 && match[i - 1][j]);
      else if (p == '?')
        match[i][j] = took || (part_ends && match[i][j - 1]);
      else
        match[i][j] = took && dos::upper(p) == dos::upper(name[i - 1]);
    }
  }
  return match[n][m] != 0;
}

bool expected_match(std::string_view name, std::string_view patterns) {
  const bool dotless = name.find('.') == std::string_view::npos;
  const std::string with_dot = std::string(name) + '.';
  std::size_t at = 0;
  while (true) {
    const std::size_t end = std::min(patterns.find(';', at), patterns.size());
    const std::string_view pattern = dos::trim_blanks(patterns.substr(at, end - at));
    if (!pattern.empty() && (glob(name, pattern) || (dotless && glob(with_dot, pattern))))
      return true;
    if (end == patterns.size()) return false;
    at = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view name = input.substr(0, nul);
  const std::string_view patterns =
      nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  const bool matched = dos::matches(name, patterns);
  if (name.size() <= longest_compared && patterns.size() <= longest_compared) {
    fuzz::require(matched == expected_match(name, patterns), "matches agrees with the rules");
  }
  return 0;
}
