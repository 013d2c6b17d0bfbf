#pragma once
// The two forms of the command line that the menu hands to the launcher.

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

inline constexpr std::size_t exit_line_size = 255;

// The parameter box's text as the run line carries it: blanks (and only blanks) removed
// at the end, then at the start.
std::string_view parameter_text(std::string_view text_box);

// Path, a blank, then the parameters and a blank when there are any, then a NUL.
std::string run_line(std::string_view run_choice_path, std::string_view text_box);

// A line with no command in it: 255 NUL bytes.
std::string exit_line();

}  // namespace common
