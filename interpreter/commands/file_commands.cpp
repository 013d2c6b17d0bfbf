// TYPE and DEL.

#include <ostream>

#include "interpreter/commands/command_handlers.h"
#include "interpreter/commands/file_operands.h"
#include "interpreter/console/console_text.h"
#include "interpreter/console/interrupt.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/devices.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/name_pattern.h"
#include "platform/dos/text_file.h"

namespace interpreter {
namespace {

bool is_every_name(std::string_view pattern) { return pattern == "*.*" || pattern == "*"; }

// The pattern part of a DEL argument ("C:\TMP\*.*" gives "*.*").
std::string_view last_component(std::string_view path) {
  const auto cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The warning is out before the question, which the input asks on a stream of its own
// (a pipe's last stage writes through another buffer).
bool confirmed(Context& context) {
  context.out << "All files in directory will be deleted!" << std::endl;
  const auto answer = context.input.read_line("Are you sure (Y/N)?");
  const auto* line = std::get_if<Line>(&answer);
  if (!line) context.out << '\n';
  const auto text = line ? dos::trim_blanks_and_tabs(line->text) : std::string_view{};
  return !text.empty() && (text[0] == 'Y' || text[0] == 'y');
}

// TYPE CON shows each line as it is typed, up to Ctrl-Z; NUL has nothing.
void type_device(const dos::Device& device, Context& context) {
  if (device.kind == dos::DeviceKind::console) {
    read_console_lines(context.input, [&context](std::string_view line) { context.out << line; });
    context.out.flush();
    return;
  }
  dos::open_device_for_reading(device);  // a printer or a serial port: its fault
}

void type_file(const std::string& path, Context& context) {
  if (const auto device = dos::device_at(path)) return type_device(*device, context);
  // The bytes as they are, to a file or a pipe as to the terminal, a block at a time as
  // it was read.
  dos::TextReader reader(path, dos::LineEnds::as_stored);
  while (!interrupted()) {
    const std::string_view block = reader.read_block();
    if (block.empty()) break;
    context.out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  context.out.flush();
}

}  // namespace

// TYPE FILE..., each file in turn; a pattern stands for the files it matches.
Status type_command(const SimpleCommand& command, Context& context) {
  required_argument(command);
  Status status = status_ok;
  for (std::size_t i = 1; i < command.words.size() && !interrupted(); ++i) {
    const auto& path = command.words[i];
    try {
      bool wild = false;
      const auto files =
          dos::has_wild_card(path) ? files_named(path, wild) : std::vector<SourceFile>{{path, {}}};
      if (files.empty()) throw dos::Error(dos::Code::file_not_found);
      for (const auto& file : files) type_file(file.shown, context);
    } catch (const dos::Error& error) {
      context.err << file_error_text(error) << " - " << dos::cp437_to_utf8(dos::upper(path))
                  << '\n';
      status = status_failed;
    }
  }
  return status;
}

// DEL FILE, DEL *.TXT, DEL DIR (all of its files). Hidden and system files are not
// deleted, as DOS leaves them alone; a read-only file is refused and the others go.
Status del_command(const SimpleCommand& command, Context& context) {
  auto file_spec = required_argument(command);
  expect_at_most(command, 1);
  if (names_directory(file_spec)) file_spec += "\\*.*";
  if (is_every_name(last_component(file_spec)) && !confirmed(context)) return status_ok;

  const auto directory = file_spec.substr(0, file_spec.size() - last_component(file_spec).size());
  dos::Find find(file_spec, 0);  // the directory is read once, here
  bool any = false;
  Status status = status_ok;
  while (const auto entry = find.next()) {
    any = true;
    try {
      dos::delete_file(directory + entry->name);
    } catch (const dos::Error& error) {
      context.err << file_error_text(error) << " - " << dos::cp437_to_utf8(entry->name) << '\n';
      status = status_failed;
    }
  }
  if (!any) throw dos::Error(dos::Code::file_not_found);
  return status;
}

}  // namespace interpreter
