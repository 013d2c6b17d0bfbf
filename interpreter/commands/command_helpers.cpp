/*
 * Argument checks and message texts that the command handlers share. The checks report a wrong
 * count by throwing CommandError, so a handler can go on after them without testing a result; the
 * other helpers return text or a yes or no for the handler to use.
 */
#include "interpreter/commands/command_handlers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "interpreter/command_line/command_error.h"
#include "interpreter/console/console.h"
#include "interpreter/console/line_reader.h"
#include "platform/dos/control_bytes.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"

namespace interpreter {

void expect_at_most(const SimpleCommand& command, std::size_t max) {
  // words[0] is the name, so `max` arguments make max + 1 words and words[max + 1] is the first
  // one too many: with max 1, "cd a b" names b.
  if (command.words.size() > max + 1)
    throw CommandError(std::string(message::too_many_parameters) + " - " + command.words[max + 1],
                       Code::too_many_parameters);
}

const std::string& required_argument(const SimpleCommand& command) {
  if (command.words.size() < 2) throw CommandError(Code::required_parameter_missing);
  return command.words[1];
}

std::string file_error_text(const std::exception& error) {
  // An exception that carries no platform code counts as host_failure and so shows its own text.
  switch (platform::code_of(error).value_or(dos::Code::host_failure)) {
    case dos::Code::access_denied: return message::access_denied;
    case dos::Code::disk_full: return message::insufficient_disk_space;
    case dos::Code::file_exists: return message::duplicate_file_name;
    default: return error.what();
  }
}

std::string host_text_out(const Context& context, std::string_view host_text) {
  const Console* console = context.input.console();
  // Without a console the text goes out unchanged, as it does to a file or pipe.
  if (console && console->shows(STDOUT_FILENO)) return dos::without_control_bytes(host_text, '_');
  return std::string(host_text);
}

std::string file_count(std::size_t count, std::string_view what) {
  std::string number = std::to_string(count);
  // Right-aligned in nine columns: 2 gets eight blanks. The test keeps the unsigned 9 - size from
  // wrapping around for longer numbers.
  if (number.size() < 9) number.insert(0, 9 - number.size(), ' ');
  return number + " file(s) " + std::string(what);
}

std::vector<std::string> volume_lines(const dos::Drive& drive) {
  std::vector<std::string> lines{std::string(" Volume in drive ") + drive.letter + " has no label"};
  struct stat st {};
  // When the directory cannot be read by stat, the serial number's line is left out and the first
  // line still stands.
  if (::stat(drive.host.c_str(), &st) == 0) {
    // The device number is cut to 32 bits and shown as two halves: 0x12345678 gives 1234-5678.
    const auto serial = static_cast<unsigned>(st.st_dev);
    char text[16];
    std::snprintf(text, sizeof text, "%04X-%04X", (serial >> 16) & 0xFFFF, serial & 0xFFFF);
    lines.push_back(std::string(" Volume Serial Number is ") + text);
  }
  return lines;
}

bool names_directory(std::string_view dos_path) {
  try {
    // Both kinds of failure mean no: is_directory reports the host's through `error` and returns
    // false, while a path that resolve refuses throws dos::Error.
    std::error_code error;
    return std::filesystem::is_directory(dos::resolve(dos_path), error);
  } catch (const dos::Error&) {
    return false;
  }
}

}  // namespace interpreter
