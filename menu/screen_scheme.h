#pragma once
// The system's look: the screen settings both window programs set when their form loads.

#include <cstdint>

namespace forms {
class Desktop;
}

namespace menu {

inline constexpr std::int16_t menu_desktop_pattern = 178;    // the dark shade block
inline constexpr std::int16_t viewer_desktop_pattern = 176;  // the light shade block

// Sets the thirteen slots of the scheme one after the other in ascending slot order,
// with `desktop_pattern` in the pattern slot.
void apply_screen_scheme(forms::Desktop& desktop, std::int16_t desktop_pattern);

}  // namespace menu
