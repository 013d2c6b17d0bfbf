/*
 * Turns a code into its message and carries both in one exception. The constructors store the text
 * in std::runtime_error, where what() finds it, and keep the code and the name concerned beside
 * it. code_of() goes the other way, from a caught exception back to the code, so that a handler
 * can decide without reading the text.
 */
#include "platform/error/error.h"

#include <utility>

namespace platform {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// code added without a text. The view returned refers to a string literal and stays valid for the
// whole run.
std::string_view text_of(Code code) {
  switch (code) {
    case Code::file_not_found: return message::file_not_found;
    case Code::path_not_found: return message::path_not_found;
    case Code::access_denied: return message::access_denied;
    case Code::invalid_drive: return message::invalid_drive;
    case Code::invalid_directory: return message::invalid_directory;
    case Code::too_many_open_files: return message::too_many_open_files;
    case Code::disk_full: return message::disk_full;
    case Code::file_exists: return message::file_exists;
    case Code::attributes_denied: return message::attributes_denied;
    case Code::write_fault: return message::write_fault;
    case Code::read_fault: return message::read_fault;
    case Code::syntax_error: return message::syntax_error;
    case Code::invalid_switch: return message::invalid_switch;
    case Code::invalid_parameter: return message::invalid_parameter;
    case Code::too_many_parameters: return message::too_many_parameters;
    case Code::host_failure: return message::host_failure;
    case Code::bad_command: return message::bad_command;
    case Code::required_parameter_missing: return message::required_parameter_missing;
    case Code::insufficient_disk_space: return message::insufficient_disk_space;
    case Code::copied_onto_itself: return message::copied_onto_itself;
    case Code::duplicate_file_name: return message::duplicate_file_name;
    case Code::multiple_files_to_one: return message::multiple_files_to_one;
    case Code::unable_to_create_directory: return message::unable_to_create_directory;
    case Code::unable_to_remove_directory: return message::unable_to_remove_directory;
    case Code::invalid_code_page: return message::invalid_code_page;
    case Code::on_or_off: return message::on_or_off;
    case Code::date_not_set: return message::date_not_set;
    case Code::time_not_set: return message::time_not_set;
    case Code::label_not_set: return message::label_not_set;
    case Code::label_not_found: return message::label_not_found;
    case Code::for_cannot_be_nested: return message::for_cannot_be_nested;
    case Code::insufficient_memory: return message::insufficient_memory;
    case Code::property_not_found: return message::property_not_found;
    case Code::invalid_property_value: return message::invalid_property_value;
    case Code::invalid_screen_mode: return message::invalid_screen_mode;
    case Code::illegal_function_call: return message::illegal_function_call;
    case Code::out_of_memory: return message::out_of_memory;
    case Code::device_unavailable: return message::device_unavailable;
    case Code::no_user_screen: return message::no_user_screen;
  }
  // Reached only by a value that is no enumerator, such as static_cast<Code>(200), which gives
  // "System error".
  return message::host_failure;
}

// The explicit std::string is needed because std::runtime_error does not accept a string_view.
// `concerns` does not enter what(): a caller that wants to show it must ask for it separately.
Error::Error(Code code, std::string concerns)
    : std::runtime_error(std::string(text_of(code))), code_(code), concerns_(std::move(concerns)) {}

// The text is not compared with the code's own, so what() may differ from text_of(code()).
Error::Error(const std::string& text, Code code, std::string concerns)
    : std::runtime_error(text), code_(code), concerns_(std::move(concerns)) {}

// The cast is made on a pointer, so another type of exception gives null and not std::bad_cast. A
// class derived from Error is recognised too. The text plays no part: a std::runtime_error saying
// "Disk full" has no code.
std::optional<Code> code_of(const std::exception& error) {
  if (const auto* known = dynamic_cast<const Error*>(&error)) return known->code();
  return std::nullopt;
}

}  // namespace platform
