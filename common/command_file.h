#pragma once
// Where the menu leaves its command line for the launcher, and the programs it can name.

#include <array>
#include <string_view>

namespace common {

inline constexpr std::string_view command_file_path = "c:\\menu\\command.dat";

// The menu's three run choices, by member index of its option-button array.
inline constexpr std::array<std::string_view, 3> run_choice_paths = {
    "c:\\menu\\virk1.exe",
    "c:\\menu\\virk2.exe",
    "c:\\menu\\virk3.exe",
};

}  // namespace common
