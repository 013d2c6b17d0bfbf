#pragma once
// The name a wild-card target gives a source name (REN and COPY).

#include <string>
#include <string_view>

namespace dos {

// The name a wild-card target gives a source name, as REN *.TXT *.BAK and COPY *.* *.OLD
// have it. The name and the extension (from the last '.', not a leading one) are taken
// apart, each with its part of the pattern: '?' takes the source's character at its place
// (none when the source part is shorter), '*' the rest of the source part, and any other
// character stands for itself in place of the source's. A pattern without a '.' gives a
// name without an extension. Both are host names (UTF-8): a character is a code point.
std::string apply_name_pattern(std::string_view name, std::string_view pattern);

bool has_wild_card(std::string_view name);  // a '*' or a '?'

}  // namespace dos
