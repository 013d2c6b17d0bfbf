/*
 * Splits DOS path text, resolves it to host entries and turns host paths back into DOS text.
 * parse() works on the text alone, while absolute(), the resolve functions and concerned() go
 * through absolute_parts(), which leaves a drive and a list of plain components.
 * resolve_location() walks that list down the host tree one name at a time. show() goes the other
 * way, from a host path to its drive and forms. A failure leaves as an Error carrying the DOS form
 * of what it concerns.
 */
#include "platform/dos/dos_path.h"

#include <algorithm>
#include <vector>

#include "platform/dos/ascii_case.h"
#include "platform/dos/control_bytes.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/device_names.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/session.h"

namespace dos {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool has_drive(std::string_view p) { return p.size() >= 2 && p[1] == ':' && is_letter(p[0]); }

// Appends to `parts`, so a ".." can also take back a component an earlier call put there; on an
// empty list it does nothing. With {"MENU"} already in `parts`, "a\..\..\b" adds a, drops it,
// drops MENU and leaves {"b"}.
void split_into(std::string_view text, std::vector<std::string>& parts) {
  while (!text.empty()) {
    const auto end = std::find_if(text.begin(), text.end(), is_separator);
    const std::string_view part(text.begin(), end);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.begin()));
    if (!text.empty()) text.remove_prefix(1);
  }
}

// A path from the root of its drive, as its components.
struct AbsolutePath {
  // Not null once absolute_parts() has returned: an unknown letter throws there.
  const Drive* drive = nullptr;
  // Holds no empty, "." or ".." component, as split_into() has applied them; an empty list is the
  // root.
  std::vector<std::string> parts;
};

// A DOS form as a failure names it: upper case, no control byte.
std::string as_concerned(std::string_view text) { return without_control_bytes(upper(text), '_'); }

// Only the first `count` components, so that a failure can name the path up to the missing one. A
// count of 0 gives the root with its '\'.
std::string joined(char letter, const std::vector<std::string>& parts, std::size_t count) {
  std::string text{letter, ':'};
  for (std::size_t i = 0; i < count; ++i) text += '\\' + parts[i];
  if (count == 0) text += '\\';
  return text;
}

AbsolutePath absolute_parts(const Session& session, std::string_view dos_path) {
  const char letter = has_drive(dos_path) ? upper(dos_path[0]) : session.current_drive();
  if (has_drive(dos_path)) dos_path.remove_prefix(2);
  AbsolutePath result;
  result.drive = session.drives().find(letter);
  if (result.drive == nullptr) throw Error(Code::invalid_drive, concerned_drive(letter));
  if (dos_path.empty() || !is_separator(dos_path.front())) {
    // The current directory goes in before the path's own components, so that ".." can climb out
    // of it: "..\x" in C:\MENU becomes {"x"}.
    split_into(session.current_directory(letter), result.parts);
  }
  split_into(dos_path, result.parts);
  return result;
}

}  // namespace

DosPath parse(std::string_view dos_path) {
  DosPath result;
  if (has_drive(dos_path)) {
    result.drive = upper(dos_path[0]);
    dos_path.remove_prefix(2);
  }
  std::string rest(dos_path);
  std::replace(rest.begin(), rest.end(), '/', '\\');
  const std::size_t slash = rest.rfind('\\');
  std::string file = slash == std::string::npos ? rest : rest.substr(slash + 1);
  result.directory = slash == std::string::npos ? std::string() : rest.substr(0, slash + 1);
  // A last "." or ".." is a directory and goes there with a '\' added; otherwise extension_start()
  // would look for an extension in its dots. "x\." gives the directory "x\.\" and no name.
  if (file == "." || file == "..") {
    result.directory += file + '\\';
    return result;
  }
  const std::size_t dot = extension_start(file);
  // Without an extension `dot` is npos, and the minimum takes the whole file name.
  result.name = file.substr(0, std::min(dot, file.size()));
  result.extension = dot == std::string::npos ? std::string() : file.substr(dot);
  return result;
}

std::string absolute(const Session& session, std::string_view dos_path) {
  const AbsolutePath p = absolute_parts(session, dos_path);
  std::string text{p.drive->letter, ':'};
  for (const auto& part : p.parts) text += '\\' + part;
  if (p.parts.empty()) text += '\\';
  return text;
}

// Turns each component into the host name it stands for and descends into it, so a component is
// looked up in the directory found for the one before.
Resolved resolve_location(const Session& session, std::string_view dos_path, Code missing) {
  const AbsolutePath p = absolute_parts(session, dos_path);
  if (!drive_readable(*p.drive)) {
    throw Error(Code::path_not_found, concerned_drive(p.drive->letter));
  }
  Resolved result{p.drive, {}, p.drive->host};
  for (std::size_t i = 0; i < p.parts.size(); ++i) {
    const auto name = host_name_in(result.host, p.parts[i]);
    if (!name) {
      // Only the last component fails with the caller's code; a missing one before it is a missing
      // path. The text stops at that component: C:\NOPE\X without NOPE concerns C:\NOPE.
      throw Error(i + 1 == p.parts.size() ? missing : Code::path_not_found,
                  as_concerned(joined(p.drive->letter, p.parts, i + 1)));
    }
    result.relative /= *name;
    result.host /= *name;
  }
  return result;
}

std::string shown_path(const Resolved& where) {
  return std::string{where.drive->letter, ':'} + shown_below(where.drive->host, where.relative);
}

std::filesystem::path resolve(const Session& session, std::string_view dos_path) {
  return resolve_location(session, dos_path, Code::path_not_found).host;
}

std::filesystem::path resolve_file(const Session& session, std::string_view dos_path) {
  return resolve_location(session, dos_path, Code::file_not_found).host;
}

std::filesystem::path resolve_new(const Session& session, std::string_view dos_path) {
  AbsolutePath p = absolute_parts(session, dos_path);
  // The root has no last component to create, so it resolves as the existing directory it is.
  if (p.parts.empty()) return resolve(session, dos_path);
  const std::string last = std::move(p.parts.back());
  // No host name holds a NUL: the host would make the entry named by the text before it.
  if (last.find('\0') != std::string::npos) {
    throw Error(Code::path_not_found, concerned(session, dos_path));
  }
  // Checked before the directory is resolved, so a device name is refused even below a directory
  // that does not exist.
  if (device_by_name(last)) throw Error(Code::file_exists, concerned(session, dos_path));
  p.parts.pop_back();
  // Rebuilt with the drive and a leading '\', so that resolve() does not add the current directory
  // a second time.
  std::string directory{p.drive->letter, ':', '\\'};
  for (const auto& part : p.parts) directory += part + '\\';
  const std::filesystem::path host = resolve(session, directory);
  const auto existing = host_name_in(host, last);
  // A new name keeps the case it was typed in and only changes encoding, while an existing entry
  // keeps its host name.
  return host / (existing ? *existing : cp437_to_utf8(last));
}

std::string concerned(const Session& session, std::string_view dos_path) {
  try {
    const AbsolutePath p = absolute_parts(session, dos_path);
    return as_concerned(joined(p.drive->letter, p.parts, p.parts.size()));
  } catch (const Error&) {
    // An unknown drive ends here. The Error is swallowed because callers use this text to build an
    // Error of their own.
    return as_concerned(dos_path);
  }
}

std::string concerned(std::string_view dos_path) { return concerned(session(), dos_path); }

std::string concerned_drive(char letter) { return {upper(letter), ':'}; }

void refuse_device_name(const std::filesystem::path& dir, std::string_view host_name) {
  if (!device_by_name(host_name)) return;
  const auto shown = show(dir);
  // A `dir` on no drive has no DOS form, so the failure then concerns an empty text. The root's
  // form already ends in '\' and gets no second one.
  throw Error(
      Code::file_exists,
      shown ? as_concerned(*shown + (shown->ends_with('\\') ? "" : "\\") + std::string(host_name))
            : std::string());
}

std::filesystem::path entry_named(const std::filesystem::path& dir, const std::string& host_name) {
  refuse_device_name(dir, host_name);
  // The link itself is looked at, not its target, so a dangling link still counts as an entry of
  // that name.
  std::error_code error;
  if (std::filesystem::symlink_status(dir / host_name, error).type() !=
          std::filesystem::file_type::not_found &&
      !error)
    return dir / host_name;
  bool lossless = false;
  const std::string form = base_form(host_name, &lossless);
  // A form with replaced characters could match an unrelated entry: "a\b" has the form A_B, which
  // "a_b" shows as well.
  if (lossless) {
    if (const auto existing = host_name_in(dir, form)) return dir / *existing;
  }
  return dir / host_name;
}

std::optional<std::string> show(const Session& session, const std::filesystem::path& host) {
  const auto location = session.drives().locate(host);
  if (!location) return std::nullopt;
  return shown_path(Resolved{location->drive, location->relative, host});
}

std::string absolute(std::string_view dos_path) { return absolute(session(), dos_path); }
std::filesystem::path resolve(std::string_view dos_path) { return resolve(session(), dos_path); }
std::filesystem::path resolve_file(std::string_view dos_path) {
  return resolve_file(session(), dos_path);
}
std::filesystem::path resolve_new(std::string_view dos_path) {
  return resolve_new(session(), dos_path);
}
std::optional<std::string> show(const std::filesystem::path& host) { return show(session(), host); }

}  // namespace dos
