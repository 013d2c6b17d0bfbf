// The file-list pattern matcher on any name and any pattern list, against a plain
// table-driven matcher of the same rules: ';' between patterns, blanks around each
// dropped, '*' any run of characters, '?' any one, ASCII letters in either case, and a
// name without a '.' matching also as if it ended in one.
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

// row[j] after i characters of the name: whether they match the first j of the pattern.
bool glob(std::string_view name, std::string_view pattern) {
  std::vector<char> row(pattern.size() + 1, 0);
  row[0] = 1;
  for (std::size_t j = 1; j <= pattern.size(); ++j) row[j] = row[j - 1] && pattern[j - 1] == '*';
  for (const char c : name) {
    char diagonal = row[0];
    row[0] = 0;
    for (std::size_t j = 1; j <= pattern.size(); ++j) {
      const char p = pattern[j - 1];
      const char above = row[j];
      row[j] = p == '*' ? (row[j - 1] || above)
                        : (diagonal && (p == '?' || dos::upper(p) == dos::upper(c)));
      diagonal = above;
    }
  }
  return row[pattern.size()] != 0;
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
