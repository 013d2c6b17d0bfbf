#include "platform/error/error.h"

#include <utility>

namespace platform {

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
    case Code::property_not_found: return message::property_not_found;
    case Code::invalid_property_value: return message::invalid_property_value;
    case Code::invalid_screen_mode: return message::invalid_screen_mode;
    case Code::illegal_function_call: return message::illegal_function_call;
    case Code::out_of_memory: return message::out_of_memory;
    case Code::device_unavailable: return message::device_unavailable;
    case Code::no_user_screen: return message::no_user_screen;
  }
  return message::host_failure;
}

Error::Error(Code code, std::string concerns)
    : std::runtime_error(std::string(text_of(code))), code_(code), concerns_(std::move(concerns)) {}

Error::Error(const std::string& text, Code code, std::string concerns)
    : std::runtime_error(text), code_(code), concerns_(std::move(concerns)) {}

std::optional<Code> code_of(const std::exception& error) {
  if (const auto* known = dynamic_cast<const Error*>(&error)) return known->code();
  return std::nullopt;
}

}  // namespace platform
