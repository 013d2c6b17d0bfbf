#pragma once
// The error a DOS service fails with, and the message texts it carries.

#include <stdexcept>
#include <string>
#include <utility>

namespace dos {

// A failed DOS service. what() is the DOS message text, e.g. "Path not found";
// concerns() the file, directory or drive that failed, in its DOS form ("C:\MENU",
// "D:"), or "" when the failure concerns none.
class Error : public std::runtime_error {
 public:
  explicit Error(const char* text, std::string concerns = {})
      : std::runtime_error(text), concerns_(std::move(concerns)) {}
  explicit Error(const std::string& text, std::string concerns = {})
      : std::runtime_error(text), concerns_(std::move(concerns)) {}

  const std::string& concerns() const noexcept { return concerns_; }

 private:
  std::string concerns_;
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
inline constexpr const char* file_exists = "File exists";
}  // namespace message

}  // namespace dos
