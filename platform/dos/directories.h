#pragma once
// MD and RD: making and removing a directory by its DOS path.

#include <string_view>

namespace dos {

// MD: Error("Path/File access error") when the entry exists or cannot be made;
// Error("Path not found") when its parent does not exist.
void make_directory(std::string_view dos_path);

// RD: the directory must be empty and not the current directory of any drive, else
// Error("Path/File access error"); Error("Path not found") when there is none.
void remove_directory(std::string_view dos_path);

}  // namespace dos
