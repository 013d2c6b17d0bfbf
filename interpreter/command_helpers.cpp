/*
 * Checks commands share: how many arguments were typed, and whether a path is a directory.
 */
#include "interpreter/command_handlers.h"

#include <filesystem>

#include "interpreter/command_error.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"

namespace interpreter {

void expect_at_most(const SimpleCommand& command, std::size_t max) {
  // words[0] is the command's name, so max counts arguments only: with max 1, a third word fails
  // and is named in the message.
  if (command.words.size() > max + 1)
    throw CommandError(std::string(message::too_many_parameters) + " - " + command.words[max + 1]);
}

const std::string& required_argument(const SimpleCommand& command) {
  if (command.words.size() < 2) throw CommandError(message::required_parameter_missing);
  return command.words[1];
}

bool names_directory(std::string_view dos_path) {
  try {
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing.
    return std::filesystem::is_directory(dos::resolve(dos_path), error);
  } catch (const dos::Error&) {
    return false;
  }
}

}  // namespace interpreter
