#include "platform/dos/directories.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/session.h"

namespace dos {
namespace {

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
  if (::lstat(host.c_str(), &st) == 0) throw Error(message::access_denied, concerned(dos_path));
  if (::mkdir(host.c_str(), 0777) != 0) {
    throw Error(errno == ENOENT ? message::path_not_found : message::access_denied,
                concerned(dos_path));
  }
}

void remove_directory(std::string_view dos_path) {
  const Session& s = session();
  const Resolved target = resolve_location(s, dos_path, message::path_not_found);
  const std::string shown = shown_path(target);
  if (!host_is_directory(target.host)) throw Error(message::path_not_found, shown);
  if (target.relative.empty() || is_a_current_directory(s, target.host)) {
    throw Error(message::access_denied, shown);
  }
  if (::rmdir(target.host.c_str()) != 0) throw Error(message::access_denied, shown);
}

}  // namespace dos
