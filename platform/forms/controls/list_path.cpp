/*
 * Turns the paths assigned to a directory or file list into directories that exist, written in
 * their DOS form. An assignment is first resolved for bare drives, then checked and converted, and
 * the directory is read for its entries. Errors of the DOS layer are caught on the way and thrown
 * again as RuntimeError with the code that the list reports. When a shown directory has vanished,
 * the search goes up one level at a time.
 */
#include "platform/forms/controls/list_path.h"

#include <optional>

#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/session.h"
#include "platform/forms/runtime_error.h"

namespace forms {
namespace {

// "D:" from "d: [/home/ann]" or " D: ", else nothing. What stands between the brackets is a
// host path, whatever bytes it holds (brackets too): only the letter, the colon and the
// outer brackets are looked at.
std::optional<char> bare_drive(std::string_view text) {
  text = dos::trim_blanks(text);
  if (text.size() < 2 || !dos::is_letter(text[0]) || text[1] != ':') return std::nullopt;
  const std::string_view rest = dos::skip_blanks(text.substr(2));
  // Text after the colon must be a complete bracket pair: "d: [/home/ann]" gives D, while
  // "C:\\MENU" is no bare drive because its rest starts with a backslash.
  if (!rest.empty() && (rest.size() < 2 || rest.front() != '[' || rest.back() != ']')) {
    return std::nullopt;
  }
  return dos::upper(text[0]);
}

// The shown form of a directory; Error("Path not found") (dos::Error or RuntimeError) when
// there is none.
std::string shown_directory(std::string_view dos_path) {
  const dos::Session& session = dos::session();
  const dos::Resolved where = dos::resolve_location(session, dos_path, Code::path_not_found);
  // Worked out before the test, because the error carries the shown path too.
  std::string shown = dos::shown_path(where);
  if (!dos::host_is_directory(where.host)) {
    throw RuntimeError(Code::path_not_found, std::move(shown));
  }
  return shown;
}

}  // namespace

std::string assigned_directory(std::string_view assigned, std::string_view current) {
  const auto drive = bare_drive(assigned);
  if (!drive) return std::string(assigned);
  // Keeps the list where it is when its own drive is assigned again, instead of jumping to the
  // directory current on that drive.
  if (!current.empty() && dos::upper(current.front()) == *drive) return std::string(current);
  // The braces make a string of two characters; parentheses would mean a count and a fill
  // character, giving 68 colons for drive D.
  return std::string{*drive, ':'} + dos::session().current_directory(*drive);
}

std::string directory_to_show(std::string_view dos_path) {
  try {
    const std::string absolute = dos::absolute(dos_path);
    // The drive is checked before the directory, so a missing or unreadable drive is reported as
    // such and not as a missing path.
    const dos::Drive* drive = dos::session().drives().find(absolute.front());
    if (drive == nullptr || !dos::drive_readable(*drive))
      throw RuntimeError(Code::device_unavailable, dos::concerned_drive(absolute.front()));
    return shown_directory(absolute);
  } catch (const dos::Error& error) {
    // An invalid drive gets the same code as an unreadable one; other DOS errors keep their own
    // text and code.
    if (error.code() == Code::invalid_drive)
      throw RuntimeError(Code::device_unavailable, error.concerns());
    throw RuntimeError(error.what(), error.code(), error.concerns());
  }
}

// Unlike directory_to_show, this reports whatever DOS error occurs as a missing path, which the
// upward search relies on to go on.
std::string directory_still_shown(std::string_view dos_path) {
  try {
    return shown_directory(dos_path);
  } catch (const dos::Error& error) {
    throw RuntimeError(Code::path_not_found, error.concerns());
  }
}

std::string nearest_directory_still_there(std::string_view dos_path) {
  std::string path(dos_path);
  while (true) {
    try {
      return directory_still_shown(path);
    } catch (const RuntimeError&) {
      const std::size_t cut = path.rfind('\\');
      // At the root, or with no backslash left, there is nothing higher to try, so the last error
      // goes on to the caller.
      if (cut == std::string::npos || path.size() <= 3) throw;
      // Each pass shortens the path, so the loop ends. "C:\\WORK\\A" is cut at 7 to "C:\\WORK",
      // then at 2, where the backslash is kept to name the root.
      path.resize(cut == 2 ? 3 : cut);  // "C:\\A" goes up to "C:\\"
    }
  }
}

// The directory may vanish between the check of its path and this read, so errors are translated
// here as well.
std::shared_ptr<const dos::Listing> read_directory(std::string_view dos_path,
                                                   const dos::Select& select) {
  try {
    return dos::list_directory(dos_path, select);
  } catch (const dos::Error& error) {
    throw RuntimeError(Code::path_not_found, error.concerns());
  }
}

}  // namespace forms
