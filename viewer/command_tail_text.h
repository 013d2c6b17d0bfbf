#pragma once
// The text the viewer shows for its command tail.

#include <string>
#include <string_view>

namespace viewer {

// The command tail as Text2 shows it: the blanks (code 32) at its start skipped, then
// every character up to the first CR (13) or NUL (0), whichever comes first, with the
// letters a to z in upper case and every other byte as it is (tabs, blanks between words
// and at the end, codes above 127). Empty when nothing is left.
std::string command_tail_text(std::string_view tail);

}  // namespace viewer
