/*
 * Maps drive letters to host directories, and host paths back to a drive and the path below it. A
 * table comes from ZANTOR_DRIVES or, when that is unset, from three built-in drives; either way
 * the constructor brings letters and paths to one form, which the lookups rely on. Lookups by
 * letter and by path both hand out pointers into the table's own vector, so the table must outlive
 * them.
 */
#include "platform/dos/drives.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/dos/ascii_case.h"
#include "platform/dos/control_bytes.h"

namespace dos {
namespace {

// Normalising is by text alone, without touching the disk: "/srv/a/../b/" becomes "/srv/b/", then
// "/srv/b". The size test keeps the root "/" from being emptied.
std::filesystem::path normal_host(const std::filesystem::path& p) {
  std::filesystem::path n = p.lexically_normal();
  std::string s = n.native();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Unset and empty variables look the same to callers. The view points into the environment, so it
// must not be kept across a change to it.
std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// This user's home directory in the passwd file, read as a file and not through the name
// service switch, which a statically linked program reaches only through the shared
// libraries of the C library it was linked with. A user known only to a directory
// service is not found here.
std::optional<std::filesystem::path> passwd_home() {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen("/etc/passwd", "re"), &std::fclose);
  if (!file) return std::nullopt;
  passwd entry{};
  passwd* read = nullptr;
  std::array<char, 16384> strings{};  // a longer line ends the search
  // Both the end of the file and an error give a nonzero result and end the loop. An entry of this
  // user with an empty home is passed over, and the search goes on.
  while (::fgetpwent_r(file.get(), &entry, strings.data(), strings.size(), &read) == 0) {
    if (entry.pw_uid == ::getuid() && entry.pw_dir && *entry.pw_dir) return entry.pw_dir;
  }
  return std::nullopt;
}

std::filesystem::path home_directory() {
  if (const auto home = environment("HOME"); !home.empty()) return std::filesystem::path(home);
  return passwd_home().value_or("/");
}

// The number of components of `base` when it holds `p` (component-wise), else nullopt.
std::optional<std::size_t> holds(const std::filesystem::path& base, const std::filesystem::path& p,
                                 std::filesystem::path& relative) {
  auto b = base.begin();
  auto q = p.begin();
  std::size_t depth = 0;
  for (; b != base.end(); ++b, ++q, ++depth) {
    if (b->empty()) continue;  // the empty last part of a path ending in '/'
    // Whole components are compared, so "/home/u" does not hold "/home/us". For "/home/u/docs" it
    // gives depth 3 ("/", "home", "u") and leaves "docs" as the relative path.
    if (q == p.end() || *b != *q) return std::nullopt;
  }
  relative.clear();
  for (; q != p.end(); ++q) {
    if (!q->empty()) relative /= *q;
  }
  return depth;
}

// An entry as a line shows it: quoted, a control byte as '?'.
std::string quoted(std::string_view entry) {
  return "\"" + without_control_bytes(entry, '?') + "\"";
}

DriveTableError bad_entry(std::string_view entry, const std::string& what) {
  return DriveTableError("ZANTOR_DRIVES entry " + quoted(entry) + ": " + what);
}

// "L=/dir": one ASCII letter, '=', an absolute directory.
Drive parse_entry(std::string_view entry) {
  // The first '=' splits the entry, so a directory may itself contain '='.
  const std::size_t equals = entry.find('=');
  if (equals == std::string_view::npos) {
    throw bad_entry(entry, "not of the form letter=/directory");
  }
  const std::string_view letter = entry.substr(0, equals);
  const std::string_view directory = entry.substr(equals + 1);
  if (letter.empty()) throw bad_entry(entry, "no drive letter");
  if (letter.size() != 1 || !is_letter(letter.front())) {
    throw bad_entry(entry, quoted(letter) + " is not a drive letter");
  }
  if (directory.empty()) throw bad_entry(entry, "no directory");
  if (directory.front() != '/') throw bad_entry(entry, "the directory is not absolute");
  return Drive{upper(letter.front()), std::filesystem::path(directory)};
}

}  // namespace

DriveTable::DriveTable(std::vector<Drive> drives) {
  for (auto& d : drives) {
    d.letter = upper(d.letter);
    // An entry that is no letter, or whose letter is already in the table, is dropped silently:
    // the first one wins. Errors for duplicates must therefore be raised before this point, as
    // parse does.
    if (!is_letter(d.letter) || find(d.letter)) continue;
    d.host = normal_host(d.host);
    drives_.push_back(std::move(d));
  }
  std::sort(drives_.begin(), drives_.end(),
            [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
}

const std::vector<std::filesystem::path>& DriveTable::canonical() const {
  // Filled on first use and kept in step with drives_ by index, after the sort. A host that cannot
  // be resolved stands in for itself, so the sizes match and the work is not repeated; links
  // changed later are not noticed.
  if (canonical_.size() != drives_.size()) {
    canonical_.clear();
    for (const auto& d : drives_) {
      std::error_code ec;
      auto resolved = std::filesystem::canonical(d.host, ec);
      canonical_.push_back(ec ? d.host : resolved);
    }
  }
  return canonical_;
}

DriveTable DriveTable::parse(std::string_view entries) {
  std::vector<Drive> drives;
  while (!entries.empty()) {
    const std::size_t end = std::min(entries.find(';'), entries.size());
    const std::string_view entry = entries.substr(0, end);
    // Skips the ';' too, clipped to the length for a last entry without one. Empty entries, as in
    // "C=/a;;D=/b;", are ignored.
    entries.remove_prefix(std::min(end + 1, entries.size()));
    if (entry.empty()) continue;
    const Drive drive = parse_entry(entry);
    for (const Drive& before : drives) {
      if (before.letter == drive.letter) {
        throw bad_entry(entry, std::string("drive ") + drive.letter + ": is given twice");
      }
    }
    drives.push_back(drive);
  }
  return DriveTable(std::move(drives));
}

std::filesystem::path DriveTable::default_drive_c() {
  const auto data_home = environment("XDG_DATA_HOME");
  const std::filesystem::path base = (!data_home.empty() && data_home.front() == '/')
                                         ? std::filesystem::path(data_home)
                                         : home_directory() / ".local/share";
  return normal_host(base / "zantor/drive_c");
}

DriveTable DriveTable::from_environment() {
  // A variable that is set but empty does not select the defaults: it parses to no drives and
  // fails for want of C:.
  if (const char* entries = std::getenv("ZANTOR_DRIVES")) {
    DriveTable table = parse(entries);
    if (!table.find('C')) throw DriveTableError("ZANTOR_DRIVES gives no drive C:");
    return table;
  }
  return DriveTable({Drive{'C', default_drive_c()}, Drive{'H', home_directory()}, Drive{'Z', "/"}});
}

const Drive* DriveTable::find(char letter) const {
  letter = upper(letter);
  for (const auto& d : drives_) {
    if (d.letter == letter) return &d;
  }
  return nullptr;
}

std::optional<Location> DriveTable::locate(const std::filesystem::path& host) const {
  if (!host.is_absolute()) return std::nullopt;
  const std::filesystem::path p = normal_host(host);
  std::optional<Location> best;
  std::size_t best_depth = 0;
  for (std::size_t i = 0; i < drives_.size(); ++i) {
    for (const auto* base : {&drives_[i].host, &canonical()[i]}) {
      std::filesystem::path relative;
      const auto depth = holds(*base, p, relative);
      // The deepest base wins: with H: at "/home/u" and Z: at "/", "/home/u/a.txt" matches at
      // depths 3 and 1 and becomes "a.txt" on H:. On a tie the earlier letter stays, as the drives
      // are sorted.
      if (depth && (!best || *depth > best_depth)) {
        best = Location{&drives_[i], relative};
        best_depth = *depth;
      }
    }
  }
  return best;
}

bool drive_readable(const Drive& drive) {
  struct stat st {};
  // Links are followed, and permission to list the directory is not tested.
  return ::stat(drive.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace dos
