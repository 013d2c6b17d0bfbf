// The screen scheme: the thirteen slots both window programs set, the desktop it gives.
#include "menu/screen_scheme.h"

#include <gtest/gtest.h>

#include "platform/forms/look/screen_settings.h"
#include "platform/forms/screen/memory_terminal.h"
#include "platform/forms/windows/desktop.h"

namespace menu {
namespace {

// Slot by slot: the value after the menu's scheme and after the viewer's; the slots the
// scheme keeps show their defaults.
struct SlotValues {
  int slot;
  int menu, viewer;
};

constexpr SlotValues expected[] = {
    {0, 13, 13},  {1, 3, 3},     {2, 0, 0},    {3, 255, 255},  {4, 15, 15}, {5, 4, 4},
    {6, 7, 7},    {7, 178, 176}, {8, 8, 8},    {9, 3, 3},      {10, 1, 1},  {11, 1, 1},
    {12, 15, 15}, {13, 1, 1},    {14, 14, 14}, {15, 255, 255}, {16, 5, 5},  {17, 15, 15},
};

TEST(ScreenScheme, SetsTheThirteenSlotsAndKeepsTheOtherFive) {
  forms::MemoryTerminal menu_terminal, viewer_terminal;
  forms::Desktop menu_desktop(menu_terminal), viewer_desktop(viewer_terminal);
  apply_screen_scheme(menu_desktop, menu_desktop_pattern);
  apply_screen_scheme(viewer_desktop, viewer_desktop_pattern);
  for (const SlotValues& s : expected) {
    SCOPED_TRACE(s.slot);
    EXPECT_EQ(menu_desktop.settings().value(s.slot), s.menu);
    EXPECT_EQ(viewer_desktop.settings().value(s.slot), s.viewer);
  }
}

TEST(ScreenScheme, DesktopIsAShadeBlockInLightGreyOnRed) {
  for (auto [pattern, block] :
       {std::pair{menu_desktop_pattern, 178}, std::pair{viewer_desktop_pattern, 176}}) {
    forms::MemoryTerminal terminal;
    forms::Desktop desktop(terminal);
    apply_screen_scheme(desktop, pattern);
    desktop.compose();
    const auto& screen = desktop.screen();
    for (auto [row, col] : {std::pair{0, 0}, std::pair{12, 40}, std::pair{24, 79}}) {
      EXPECT_EQ(screen.at(row, col).ch, block);
      EXPECT_EQ(screen.at(row, col).attr, forms::attr(forms::red, forms::light_grey));
    }
  }
}

}  // namespace
}  // namespace menu
