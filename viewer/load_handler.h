#pragma once
// What Virk3 does when it loads, before it is first shown.

#include <string_view>

namespace forms {
class Desktop;
class Form;
}  // namespace forms

namespace viewer {

// Applies the screen scheme with the light shade block as the desktop pattern, then sets
// Text2's text from the command tail.
void load_virk3(forms::Desktop& desktop, forms::Form& virk3, std::string_view command_tail);

}  // namespace viewer
