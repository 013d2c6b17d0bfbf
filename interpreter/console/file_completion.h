#pragma once
// Tab at the prompt: the word before the cursor completed as a DOS path, from the names
// the drive's directory shows (code page 437).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace interpreter {

struct Completion {
  std::size_t begin = 0;  // line[begin, cursor) is replaced by `text`
  std::string text;
  // The names that fit, when they are several and `text` adds nothing to the word.
  std::vector<std::string> names;
};

// Nothing when no name fits (or the directory cannot be read). One name that fits gives
// the whole of it, a directory with '\' after it, a file with a blank; several give the
// part they share. A name holding a blank puts the word in double quotes.
std::optional<Completion> complete_path(std::string_view line, std::size_t cursor);

}  // namespace interpreter
