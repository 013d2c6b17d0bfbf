#include "menu/screen_scheme.h"

#include <array>
#include <utility>

#include "platform/forms/windows/desktop.h"

namespace menu {

namespace {

constexpr std::int16_t pattern_slot = 7;

// (slot, value) in ascending slot order; the pattern slot's value is the caller's.
constexpr std::array<std::pair<std::int16_t, std::int16_t>, 13> scheme = {{
    {0, 13},  // access-key colour: light magenta
    {1, 3},   // active border back: cyan
    {4, 15},  // button captions: bright white
    {5, 4},   // desktop back: red
    {pattern_slot, 0},
    {9, 3},    // menu back: cyan
    {10, 1},   // menu fore: blue
    {11, 1},   // highlight back: blue
    {12, 15},  // highlight fore: bright white
    {13, 1},   // scroll-bar back: blue
    {14, 14},  // scroll-bar fore: yellow
    {16, 5},   // title back: magenta
    {17, 15},  // title fore: bright white
}};

}  // namespace

void apply_screen_scheme(forms::Desktop& desktop, std::int16_t desktop_pattern) {
  for (auto [slot, value] : scheme)
    desktop.set_screen_setting(slot, slot == pattern_slot ? desktop_pattern : value);
}

}  // namespace menu
