// PROMPT, DATE, TIME, VOL, LABEL, TRUENAME, CHCP, BREAK and VERIFY: the settings of the
// system, shown; those that belong to the host are not changed from here.

#include <ostream>

#include "interpreter/command_line/command_error.h"
#include "interpreter/commands/clock_text.h"
#include "interpreter/commands/command_handlers.h"
#include "interpreter/commands/prompt_text.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/devices.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/environment.h"
#include "platform/dos/error.h"
#include "platform/dos/session.h"

namespace interpreter {
namespace {

constexpr std::string_view code_page = "437";

// BREAK and VERIFY: shown without an argument, set by ON or OFF.
Status on_off_setting(const SimpleCommand& command, Context& context, std::string_view name,
                      bool& setting) {
  const auto text = dos::trim_blanks_and_tabs(command.rest);
  if (text.empty()) {
    context.out << name << " is " << (setting ? "on" : "off") << '\n';
  } else if (dos::equal_ignoring_case(text, "ON") || dos::equal_ignoring_case(text, "OFF")) {
    setting = dos::equal_ignoring_case(text, "ON");
  } else {
    throw CommandError(Code::on_or_off);
  }
  return status_ok;
}

// The drive a VOL or LABEL argument names ("D:"), else the current one.
const dos::Drive& drive_named(const SimpleCommand& command) {
  expect_at_most(command, 1);
  const auto& session = dos::session();
  char letter = session.current_drive();
  if (command.words.size() > 1) {
    const auto& word = command.words[1];
    if (word.size() != 2 || word[1] != ':' || !dos::is_letter(word[0]))
      throw CommandError(Code::invalid_parameter);
    letter = dos::upper(word[0]);
  }
  const auto* drive = session.drives().find(letter);
  if (!drive) throw dos::Error(dos::Code::invalid_drive);
  return *drive;
}

}  // namespace

// PROMPT text sets the PROMPT variable (blanks at its end kept: "$P$G "); PROMPT alone
// removes it, giving $P$G again. An '=' before the text is the separator, as in the
// "PROMPT=$P$G" of many a start-up file.
Status prompt_command(const SimpleCommand& command, Context&) {
  auto text = dos::skip_blanks_and_tabs(command.rest);
  if (text.starts_with('=')) text = dos::skip_blanks_and_tabs(text.substr(1));
  dos::set_variable("PROMPT", text);
  return status_ok;
}

Status date_command(const SimpleCommand& command, Context& context) {
  if (command.words.size() > 1) throw CommandError(Code::date_not_set);
  context.out << "Current date is " << dos_date(clock_now()) << '\n';
  return status_ok;
}

Status time_command(const SimpleCommand& command, Context& context) {
  if (command.words.size() > 1) throw CommandError(Code::time_not_set);
  context.out << "Current time is " << dos_time(clock_now()) << '\n';
  return status_ok;
}

Status vol_command(const SimpleCommand& command, Context& context) {
  for (const auto& line : volume_lines(drive_named(command))) context.out << line << '\n';
  return status_ok;
}

Status label_command(const SimpleCommand&, Context&) { throw CommandError(Code::label_not_set); }

// The host path behind a DOS name (which need not exist); alone, the current directory's.
// A device has no host entry: its name stands for it.
Status truename_command(const SimpleCommand& command, Context& context) {
  expect_at_most(command, 1);
  if (command.words.size() > 1) {
    if (const auto device = dos::device_at(command.words[1])) {
      context.out << device->name << '\n';
      return status_ok;
    }
  }
  const auto host =
      command.words.size() > 1 ? dos::resolve_new(command.words[1]) : dos::resolve(".");
  context.out << host_text_out(context, host.string()) << '\n';
  return status_ok;
}

Status chcp_command(const SimpleCommand& command, Context& context) {
  expect_at_most(command, 1);
  if (command.words.size() == 1) {
    context.out << "Active code page: " << code_page << '\n';
    return status_ok;
  }
  if (command.words[1] != code_page) throw CommandError(Code::invalid_code_page);
  return status_ok;
}

Status break_command(const SimpleCommand& command, Context& context) {
  return on_off_setting(command, context, "BREAK", context.state.break_on);
}

Status verify_command(const SimpleCommand& command, Context& context) {
  return on_off_setting(command, context, "VERIFY", context.state.verify_on);
}

}  // namespace interpreter
