#pragma once
// The run-time error of a window program, and the message texts the run time raises.

#include <stdexcept>
#include <string>
#include <utility>

namespace forms {

// A run-time error of a window program. what() is the message text the standard error
// report shows, e.g. "Illegal function call"; concerns() the file, directory or drive
// that failed, in its DOS form, shown on the report's next line ("" for none). The App
// catches it (and dos::Error) and ends the program through the report.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(const char* text, std::string concerns = {})
      : std::runtime_error(text), concerns_(std::move(concerns)) {}
  explicit RuntimeError(const std::string& text, std::string concerns = {})
      : std::runtime_error(text), concerns_(std::move(concerns)) {}

  const std::string& concerns() const noexcept { return concerns_; }

 private:
  std::string concerns_;
};

// The message texts the run time raises itself, character for character.
namespace message {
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

}  // namespace forms
