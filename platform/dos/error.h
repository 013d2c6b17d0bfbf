#pragma once

#include <stdexcept>

namespace dos {

// A failed DOS service. what() is the DOS message text, e.g. "Path not found".
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The message texts the platform throws, character for character.
namespace message {
inline constexpr const char* file_not_found = "File not found";
inline constexpr const char* path_not_found = "Path not found";
inline constexpr const char* access_denied = "Path/File access error";
inline constexpr const char* invalid_drive = "Invalid drive specification";
inline constexpr const char* invalid_directory = "Invalid directory";
inline constexpr const char* too_many_open_files = "Too many open files";
inline constexpr const char* disk_full = "Disk full";
}  // namespace message

}  // namespace dos
