#pragma once
// The one error both platforms fail with: a code that says what failed, the message text
// shown for it, and the DOS form of what it concerns. Callers decide by the code; the text
// is only shown.

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

enum class Code : std::uint8_t {
  // DOS services
  file_not_found,
  path_not_found,
  access_denied,
  invalid_drive,
  invalid_directory,
  too_many_open_files,
  disk_full,
  file_exists,
  attributes_denied,  // an entry whose attributes may not be changed
  write_fault,        // a device that is not connected, written to
  read_fault,         // a device that is not connected, read from
  syntax_error,
  invalid_switch,  // a command line's: the text names the switch
  invalid_parameter,
  too_many_parameters,
  host_failure,  // what the host reports in its own words (a lock, the session state)
  // the commands
  bad_command,
  required_parameter_missing,
  insufficient_disk_space,
  copied_onto_itself,
  duplicate_file_name,
  multiple_files_to_one,
  unable_to_create_directory,
  unable_to_remove_directory,
  invalid_code_page,
  on_or_off,
  date_not_set,
  time_not_set,
  label_not_set,
  label_not_found,
  for_cannot_be_nested,
  insufficient_memory,
  // the forms run time
  property_not_found,
  invalid_property_value,
  invalid_screen_mode,
  illegal_function_call,
  out_of_memory,
  device_unavailable,
  no_user_screen,
};

// The message texts, character for character as they are shown.
namespace message {
inline constexpr const char* file_not_found = "File not found";
inline constexpr const char* path_not_found = "Path not found";
inline constexpr const char* access_denied = "Path/File access error";
inline constexpr const char* invalid_drive = "Invalid drive specification";
inline constexpr const char* invalid_directory = "Invalid directory";
inline constexpr const char* too_many_open_files = "Too many open files";
inline constexpr const char* disk_full = "Disk full";
inline constexpr const char* file_exists = "File exists";
inline constexpr const char* attributes_denied = "Access denied";
inline constexpr const char* write_fault = "Write fault error writing device";
inline constexpr const char* read_fault = "Read fault error reading device";
inline constexpr const char* syntax_error = "Syntax error";
inline constexpr const char* invalid_switch = "Invalid switch";
inline constexpr const char* invalid_parameter = "Invalid parameter";
inline constexpr const char* too_many_parameters = "Too many parameters";
inline constexpr const char* host_failure = "System error";
inline constexpr const char* bad_command = "Bad command or file name";
inline constexpr const char* required_parameter_missing = "Required parameter missing";
inline constexpr const char* insufficient_disk_space = "Insufficient disk space";
inline constexpr const char* copied_onto_itself = "File cannot be copied onto itself";
inline constexpr const char* duplicate_file_name = "Duplicate file name or file not found";
inline constexpr const char* multiple_files_to_one = "Cannot move multiple files to a single file";
inline constexpr const char* unable_to_create_directory = "Unable to create directory";
inline constexpr const char* unable_to_remove_directory =
    "Invalid path, not directory,\nor directory not empty";
inline constexpr const char* invalid_code_page = "Invalid code page";
inline constexpr const char* on_or_off = "Must specify ON or OFF";
inline constexpr const char* date_not_set = "The date cannot be set here: the clock is the host's";
inline constexpr const char* time_not_set = "The time cannot be set here: the clock is the host's";
inline constexpr const char* label_not_set =
    "Volume labels cannot be set: every drive is a host directory";
inline constexpr const char* label_not_found = "Label not found";
inline constexpr const char* for_cannot_be_nested = "FOR cannot be nested";
inline constexpr const char* insufficient_memory = "Insufficient memory";
inline constexpr const char* property_not_found = "Property not found";
inline constexpr const char* invalid_property_value = "Invalid property value";
inline constexpr const char* invalid_screen_mode = "Invalid screen mode";
inline constexpr const char* illegal_function_call = "Illegal function call";
inline constexpr const char* out_of_memory = "Out of memory";
inline constexpr const char* device_unavailable = "Device unavailable";
inline constexpr const char* no_user_screen =
    "No user screen: this terminal has no alternate screen\r"
    "(in GNU screen: altscreen on in ~/.screenrc)";
}  // namespace message

// The message text of a code.
std::string_view text_of(Code code);

class Error : public std::runtime_error {
 public:
  // The code's own message text; `concerns` the file, directory or drive that failed, in
  // its DOS form ("C:\\MENU", "D:"), or "" when it concerns none.
  explicit Error(Code code, std::string concerns = {});
  // A text of the failure's own that says more than the code's (the device that faulted,
  // the host's words).
  Error(const std::string& text, Code code, std::string concerns = {});

  Code code() const noexcept { return code_; }
  const std::string& concerns() const noexcept { return concerns_; }

 private:
  Code code_;
  std::string concerns_;
};

// The code of an exception that is an Error, else none.
std::optional<Code> code_of(const std::exception& error);

}  // namespace platform
