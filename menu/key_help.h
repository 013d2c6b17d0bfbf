#pragma once
// What F1 shows in the menu: its keys, one line each (CR between lines).

#include <string_view>

namespace menu {

inline constexpr std::string_view key_help =
    "Tab, Shift+Tab      the next, the previous control\r"
    "Drive list          Up, Down or a letter change the drive;\r"
    "                    F4 or Alt+Down opens the list\r"
    "Directory, files    Up, Down, PgUp, PgDn, Home, End, a letter move;\r"
    "                    Enter opens a directory\r"
    "Run choices, types  the arrow keys select the next or previous one\r"
    "Parameters          type them; Insert toggles overtype\r"
    "Buttons             Enter or Space presses the one with the focus\r"
    "Ctrl-O, Alt+F5      the user screen (the programs' output), until a key\r"
    "Leave               \"Exit Menu Program to Sytsem\"; the mouse works too";

}  // namespace menu
