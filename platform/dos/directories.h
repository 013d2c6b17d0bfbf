#pragma once
// MD, RD and CD: making, removing and changing to a directory by its DOS path.

#include <string_view>

namespace dos {

class Session;

// MD: Error("Path/File access error") when the entry exists or cannot be made;
// Error("Path not found") when its parent does not exist.
void make_directory(std::string_view dos_path);

// RD: the directory must be empty and not the current directory of any drive, else
// Error("Path/File access error"); Error("Path not found") when there is none.
void remove_directory(std::string_view dos_path);

// CD: "c:\\menu", "..", "\\", "sub". A drive in it changes that drive's directory, not
// the current drive. Throws Error(Code::invalid_drive) for a drive not in the table,
// Error("Invalid directory") for a directory that does not exist or a path through a
// device name.
void change_directory(std::string_view dos_path);
void change_directory(Session& session, std::string_view dos_path);

}  // namespace dos
