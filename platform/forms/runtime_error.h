#pragma once

#include <stdexcept>

namespace forms {

// A run-time error of a window program. what() is the message text the standard error
// report shows, e.g. "Illegal function call". The App catches it (and dos::Error) and
// ends the program through the report.
struct RuntimeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The message texts the run time raises itself, character for character.
namespace message {
inline constexpr const char* property_not_found = "Property not found";
inline constexpr const char* invalid_property_value = "Invalid property value";
inline constexpr const char* invalid_screen_mode = "Invalid screen mode";
inline constexpr const char* illegal_function_call = "Illegal function call";
inline constexpr const char* out_of_memory = "Out of memory";
inline constexpr const char* device_unavailable = "Device unavailable";
}  // namespace message

}  // namespace forms
