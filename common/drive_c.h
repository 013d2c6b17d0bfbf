#pragma once
// Drive C: as installed: where the interpreter and the menu are, and the layout the boot
// makes of it (the three programs linked, the command file holding the exit line).

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/drive_layout.h"

namespace common {

inline constexpr std::string_view interpreter_path = "C:\\COMMAND.COM";
inline constexpr std::string_view menu_path = "C:\\menu\\korvelin.EXE";
// DOS's external commands: the interpreter looks here after the current directory and
// before PATH, which stays as it is for the host's programs.
inline constexpr std::string_view toolkit_directory = "C:\\DOS";

// COMMAND.COM, MENU\KORVELIN.EXE and MENU\VIRK3.EXE as links to the programs `command`,
// `korvelin` and `virk3`; DOS's external commands in DOS (ATTRIB.EXE, CHOICE.COM,
// DELTREE.EXE, FC.EXE, FIND.EXE, SORT.EXE, TREE.COM, XCOPY.EXE), which a start does without;
// MENU\COMMAND.DAT as the exit line.
dos::DriveLayout drive_c_layout();

// What drive C: of the session lacks of that layout, as a line naming the directory or the
// entry; nothing when it holds it all.
std::optional<std::string> drive_c_gap();
// The same for drive C:'s directory alone.
std::optional<std::string> drive_c_directory_gap();

}  // namespace common
