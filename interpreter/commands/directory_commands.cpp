// The current drive and directories, and making and removing directories.

#include <ostream>

#include "interpreter/command_line/command_error.h"
#include "interpreter/commands/command_handlers.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/directories.h"
#include "platform/dos/error.h"
#include "platform/dos/session.h"

namespace interpreter {
namespace {

// Exactly two characters, so "C:" passes and "C:\" does not: CD answers the first with a directory
// and changes to the second.
bool is_drive_only(std::string_view path) { return path.size() == 2 && path[1] == ':'; }

// MD and RD have one message of their own for every failure but an unknown drive.
template <typename Operation>
void with_own_message(Operation operation, Code own_message) {
  try {
    operation();
  } catch (const dos::Error& error) {
    // The bare throw passes the original error on unchanged; any other dos::Error is replaced by
    // the command's own message.
    if (error.code() == dos::Code::invalid_drive) throw;
    throw CommandError(own_message);
  }
}

}  // namespace

Status drive_command(const SimpleCommand& command, Context&) {
  // Only the first character of the command word counts: "D:" gives 'D'. The word must not be
  // empty.
  dos::session().set_current_drive(command.words[0][0]);
  return status_ok;
}

Status cd_command(const SimpleCommand& command, Context& context) {
  expect_at_most(command, 1);
  auto& session = dos::session();
  // The command's own name is words[0], so a size of 1 means that no argument was given.
  if (command.words.size() == 1) {
    context.out << dos::cp437_to_utf8(session.current_path()) << '\n';
    return status_ok;
  }
  const auto& path = command.words[1];
  if (is_drive_only(path)) {
    // "d:" becomes "D:", which serves both for the lookup and as the start of the answer. The
    // current drive stays as it is.
    const auto drive = dos::upper(path);
    if (!session.drives().find(drive[0])) throw dos::Error(dos::Code::invalid_drive);
    context.out << dos::cp437_to_utf8(drive + session.current_directory(drive[0])) << '\n';
    return status_ok;
  }
  dos::change_directory(session, path);
  return status_ok;
}

Status md_command(const SimpleCommand& command, Context&) {
  const auto& path = required_argument(command);
  expect_at_most(command, 1);
  // The argument checks stand outside the wrapper, so that a missing or extra argument is not
  // reported as a directory that could not be made.
  with_own_message([&] { dos::make_directory(path); }, Code::unable_to_create_directory);
  return status_ok;
}

Status rd_command(const SimpleCommand& command, Context&) {
  const auto& path = required_argument(command);
  expect_at_most(command, 1);
  with_own_message([&] { dos::remove_directory(path); }, Code::unable_to_remove_directory);
  return status_ok;
}

}  // namespace interpreter
