#pragma once
// What F1 shows in the viewer: its keys, one line each (CR between lines).

#include <string_view>

namespace viewer {

inline constexpr std::string_view key_help =
    "Tab, Shift+Tab    the next, the previous box\r"
    "Alt+-             the window's menu: Restore, Move, Size, Minimize,\r"
    "                  Maximize, Close (arrows and Enter, or the letter)\r"
    "Move, Size        the arrow keys; Enter keeps it, Esc undoes it\r"
    "Ctrl-O, Alt+F5    the user screen (the programs' output), until a key\r"
    "Leave             Alt+F4, Ctrl+F4, or Close in the window's menu\r"
    "                  (Alt+- then C)";

}  // namespace viewer
