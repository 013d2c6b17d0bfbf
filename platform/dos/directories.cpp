/*
 * Makes, removes and changes directories given by DOS paths. Each operation resolves the path to a
 * host path, checks the cases DOS reports in its own way, and only then acts on the host or the
 * session. Removal consults the current directories of the session's drives, which changing
 * directory sets. Host failures end up as a few DOS error codes.
 */
#include "platform/dos/directories.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "platform/dos/device_names.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/session.h"

namespace dos {
namespace {

// Whether a component of `dos_path` is a device name: a device is never a directory,
// whatever host entry has its name.
bool passes_through_device(std::string_view dos_path) {
  // The drive goes first, or "C:NUL" would be compared as one component and missed.
  if (dos_path.size() >= 2 && dos_path[1] == ':') dos_path.remove_prefix(2);
  while (!dos_path.empty()) {
    // With no separator left, find_first_of gives npos, and the minimum makes the rest the last
    // component. "\NUL\SUB" yields an empty component, then "NUL", which matches.
    const std::size_t end = std::min(dos_path.find_first_of("\\/"), dos_path.size());
    if (device_by_name(dos_path.substr(0, end))) return true;
    dos_path.remove_prefix(std::min(end + 1, dos_path.size()));
  }
  return false;
}

// Compares device and inode numbers, so two spellings or a symbolic link to one directory count as
// the same. An entry that cannot be examined equals nothing.
bool same_entry(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool is_a_current_directory(const Session& s, const std::filesystem::path& host) {
  for (const auto& drive : s.drives().drives()) {
    if (same_entry(s.current_host_directory(drive.letter), host)) return true;
  }
  return false;
}

}  // namespace

void make_directory(std::string_view dos_path) {
  const std::filesystem::path host = resolve_new(dos_path);
  struct stat st {};
  // lstat does not follow links, so even a dangling symbolic link counts as an existing entry.
  if (::lstat(host.c_str(), &st) == 0) throw Error(Code::access_denied, concerned(dos_path));
  if (::mkdir(host.c_str(), 0777) != 0) {
    throw Error(errno == ENOENT ? Code::path_not_found : Code::access_denied, concerned(dos_path));
  }
}

void remove_directory(std::string_view dos_path) {
  const Session& s = session();
  const Resolved target = resolve_location(s, dos_path, Code::path_not_found);
  const std::string shown = shown_path(target);
  if (!host_is_directory(target.host)) throw Error(Code::path_not_found, shown);
  // An empty relative path is the root of the drive, which cannot be removed.
  if (target.relative.empty() || is_a_current_directory(s, target.host)) {
    throw Error(Code::access_denied, shown);
  }
  // rmdir itself refuses a directory that still has entries, so no separate check for emptiness is
  // needed.
  if (::rmdir(target.host.c_str()) != 0) throw Error(Code::access_denied, shown);
}

void change_directory(Session& session, std::string_view dos_path) {
  const DosPath parts = parse(dos_path);
  // Checked ahead of the resolving below, whose errors all become "Invalid directory" and would
  // hide an unknown drive.
  if (parts.drive != 0 && session.drives().find(parts.drive) == nullptr)
    throw Error(Code::invalid_drive);
  if (passes_through_device(dos_path)) throw Error(Code::invalid_directory);
  Resolved target;
  try {
    target = resolve_location(session, dos_path, Code::invalid_directory);
  } catch (const Error&) {
    throw Error(Code::invalid_directory);
  }
  if (!host_is_directory(target.host)) throw Error(Code::invalid_directory);
  // Reached only after every check has passed, so a failed change leaves the session as it was.
  session.set_current_directory(target.drive->letter, target.relative);
}

void change_directory(std::string_view dos_path) { change_directory(session(), dos_path); }

}  // namespace dos
