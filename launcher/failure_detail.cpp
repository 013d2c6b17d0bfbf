#include "launcher/failure_detail.h"

#include <cerrno>
#include <filesystem>

#include "common/command_text.h"
#include "common/split_words.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"

namespace launcher {
namespace {

// 8192 as "8,192": the limits as the README gives them.
std::string grouped(std::size_t n) {
  std::string digits = std::to_string(n);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// As DOS shows it: a path from the root of its drive, upper case; a bare name (searched
// along PATH) upper case as it stands.
std::string dos_form(std::string_view program) {
  if (dos::parse(program).has_directory()) {
    try {
      return dos::upper(dos::absolute(program));
    } catch (const dos::Error&) {
      // A drive not in the table: the name as written says what the line meant.
    }
  }
  return dos::upper(program);
}

// A missing program whose directory is there: the link that makes one of it, as the
// README makes a run choice.
std::string missing_detail(std::string_view program) {
  const std::string shown = dos_form(program);
  if (!dos::parse(program).has_directory()) {
    return shown + " is in neither the current directory nor PATH";
  }
  try {
    // Named in upper case, as the drive's own programs are.
    const std::filesystem::path host = dos::resolve_new(program);
    const std::filesystem::path link = host.parent_path() / dos::upper(host.filename().string());
    return shown + " is not there; a program is put there by: ln -s /usr/bin/top " +
           dos::utf8_to_cp437(link.string());
  } catch (const dos::Error&) {
    return shown + " is not there, nor its directory";
  }
}

}  // namespace

std::string failed_start_detail(std::string_view program, const dos::ExecResult& failed) {
  switch (failed.limit) {
    case dos::Limit::tail:
      return dos_form(program) + ": " + grouped(failed.size) + " characters; " +
             grouped(dos::max_command_tail) + " fit";
    case dos::Limit::environment:
      return dos_form(program) + ": an environment of " + grouped(failed.size) + " bytes; under " +
             grouped(dos::environment_limit) + " fit (start zantor with fewer variables)";
    case dos::Limit::none: break;
  }
  if (failed.cause == ENOENT || failed.cause == ENOTDIR) return missing_detail(program);
  return dos_form(program);
}

std::string line_too_long_detail(std::string_view program, std::size_t bytes) {
  return dos_form(program) + ": " + grouped(bytes) + " bytes; " + grouped(common::buf_size - 1) +
         " fit";
}

std::string too_many_parameters_detail(std::string_view program, std::size_t parameters) {
  return dos_form(program) + ": " + grouped(parameters) + " parameters; " +
         grouped(common::max_words - 1) + " fit";
}

}  // namespace launcher
