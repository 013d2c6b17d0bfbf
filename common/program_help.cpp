/*
 * Answers --help and --version for a program before it starts its real work. The request is
 * recognised from the first argument alone, and the usage text is joined with the place of drive
 * C: and the manual's name. Failure to write becomes exit status 1.
 */
#include "common/program_help.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/dos/drives.h"

#ifndef ZANTOR_VERSION
#error "ZANTOR_VERSION: the project's version, given by the build"
#endif

namespace common {
namespace {

// Where drive C: is for this user, or why it cannot be said.
std::string drive_c_line() {
  // A bad drive setting becomes a line of the help, so the usage still appears when the user needs
  // it most.
  try {
    const dos::DriveTable drives = dos::DriveTable::from_environment();
    if (const dos::Drive* c = drives.find('C')) return "Drive C: is " + c->host.string() + ".\n";
    return "ZANTOR_DRIVES gives no drive C:.\n";
  } catch (const std::exception& e) {
    return std::string("ZANTOR_DRIVES: ") + e.what() + "\n";
  }
}

bool write_out(const std::string& text) {
  // Output is buffered, so a full disk may show only at the flush.
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

}  // namespace

std::optional<int> answer_help_request(int argc, char** argv, const ProgramHelp& help) {
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  if (first == "--version")
    return write_out(std::string(help.name) + " (zantor) " + ZANTOR_VERSION + "\n") ? 0 : 1;
  if (first == "--help" || (help.slash_question && first == "/?")) return show_usage(help);
  return std::nullopt;
}

int show_usage(const ProgramHelp& help) {
  return write_out(std::string(help.usage) + "\n" + drive_c_line() + "See " +
                   std::string(help.manual) + ".\n")
             ? 0
             : 1;
}

}  // namespace common
