#pragma once
// The answer to a question a command of C:\DOS asks: a line read from its input, its first
// letter one of the keys the question offers.

#include <optional>
#include <string_view>

#include "utils/streams.h"

namespace utils {

// Writes `question` and reads lines until one begins with a letter of `keys` (upper case;
// either case typed), which it gives in upper case; nothing at the end of the input. From
// a file or a pipe the answer read is written after the question, as a terminal echoes it.
std::optional<char> answer(Streams& streams, std::string_view question, std::string_view keys);

}  // namespace utils
