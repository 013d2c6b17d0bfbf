#include "platform/dos/drive_layout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <set>
#include <system_error>
#include <vector>

#include "platform/dos/ascii_case.h"
#include "platform/dos/control_bytes.h"
#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/link_record.h"
#include "platform/dos/text_file.h"

namespace dos {
namespace {

enum class Entry { present, missing, dangling };

Entry entry_state(const std::filesystem::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return Entry::missing;
  return ::stat(p.c_str(), &st) == 0 ? Entry::present : Entry::dangling;
}

// A layout path's host form below the drive: "MENU\\KORVELIN.EXE" gives "MENU/KORVELIN.EXE".
std::filesystem::path host_form(std::string dos_path) {
  std::replace(dos_path.begin(), dos_path.end(), '\\', '/');
  return dos_path;
}

// The host entry of a layout path below the drive: in each directory the entry of that
// name, else one whose name differs in case only (a DOS name is the same in any case, and
// the menu makes the command file as "command.dat"); the name as laid out where neither is.
std::filesystem::path entry_of(const std::filesystem::path& drive,
                               const std::filesystem::path& below) {
  std::filesystem::path at = drive;
  for (const auto& part : below) {
    std::filesystem::path next = at / part;
    if (const auto names = read_host_directory(at); names && entry_state(next) == Entry::missing) {
      for (const auto name : names->names()) {
        if (equal_ignoring_case(name, part.native())) next = at / name;
      }
    }
    at = std::move(next);
  }
  return at;
}

bool make_entry_room(const std::filesystem::path& p) {
  switch (entry_state(p)) {
    case Entry::present: return false;
    case Entry::dangling: return ::unlink(p.c_str()) == 0;
    case Entry::missing: return true;
  }
  return false;
}

bool write_new_file(const std::filesystem::path& p, const std::string& bytes) {
  File file(::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.is_open()) return false;
  file.write(bytes);
  file.close();
  return true;
}

// The directories the entry at `below` needs, made where missing (in any letter case).
void make_parents(const std::filesystem::path& drive, const std::filesystem::path& below) {
  std::error_code ec;
  std::filesystem::create_directories(entry_of(drive, below.parent_path()), ec);
}

// What stands at a layout link's entry, for the programs' file `target`.
enum class Found {
  room,    // nothing, or a dangling link the record does not name: the link is laid out
  ours,    // a recorded (or adopted) link that leads to `target`
  astray,  // a recorded (or adopted) link that leads nowhere, or to the same program of
           // another installation: pointed at `target` again
  users,   // anything else: a file, a directory, a link the user made or changed
};

// What the drive's record says of a layout link.
enum class Record {
  names_it,
  omits_it,  // or the layout keeps no record
  none_yet,  // the drive has no record that can be read: laid out before records were kept,
             // or its record damaged (a FIFO, a link, a file too long): rebuilt from the links
             // that lead to the programs, as for a drive laid out before
};

// Whether `dir` has the shape of an installation's program directory: it ends in
// `installed` without the climbs that lead there ("../libexec/zantor": ".../libexec/zantor").
bool in_an_installation(const std::filesystem::path& dir, const std::filesystem::path& installed) {
  std::vector<std::filesystem::path> tail;
  for (const auto& part : installed) {
    if (!part.empty() && part != ".." && part != ".") tail.push_back(part);
  }
  const std::vector<std::filesystem::path> parts(dir.begin(), dir.end());
  return !tail.empty() && parts.size() > tail.size() &&
         std::equal(tail.rbegin(), tail.rend(), parts.rbegin());
}

Found found_at(const std::filesystem::path& entry, const std::filesystem::path& target,
               Record record, const std::filesystem::path& installed) {
  struct stat st {};
  if (::lstat(entry.c_str(), &st) != 0) return Found::room;
  if (!S_ISLNK(st.st_mode)) return Found::users;
  const bool dangling = ::stat(entry.c_str(), &st) != 0;
  std::error_code ec;
  const std::filesystem::path leads_to =
      (entry.parent_path() / std::filesystem::read_symlink(entry, ec)).lexically_normal();
  const bool same_program = !ec && leads_to.filename() == target.filename();
  switch (record) {
    case Record::names_it:
      if (dangling) return Found::astray;
      if (ec) return Found::users;
      if (leads_to == target.lexically_normal()) return Found::ours;
      return same_program ? Found::astray : Found::users;
    case Record::none_yet:
      // What an earlier boot made, before it kept a record: a link to the layout's program
      // in an installation's program directory. It is recorded as though this boot made it.
      if (!ec && leads_to == target.lexically_normal()) return Found::ours;
      if (same_program && in_an_installation(leads_to.parent_path(), installed))
        return Found::astray;
      return dangling ? Found::room : Found::users;
    case Record::omits_it: return dangling ? Found::room : Found::users;
  }
  return Found::users;
}

// Puts a link to `target` at `entry`, in place of a link that is there.
bool place_link(const std::filesystem::path& target, const std::filesystem::path& entry) {
  struct stat st {};
  if (::lstat(entry.c_str(), &st) == 0 && (!S_ISLNK(st.st_mode) || ::unlink(entry.c_str()) != 0))
    return false;
  return ::symlink(target.c_str(), entry.c_str()) == 0;
}

}  // namespace

LaidOut lay_out_drive(const std::filesystem::path& drive, const DriveLayout& layout,
                      const std::filesystem::path& programs) {
  LaidOut changes;
  const std::filesystem::path record_file =
      layout.record.empty() ? std::filesystem::path() : drive / layout.record;
  const std::optional<std::set<std::string>> read =
      record_file.empty() ? std::nullopt : read_link_record(record_file);
  const Record unrecorded = record_file.empty() ? Record::omits_it
                            : read              ? Record::omits_it
                                                : Record::none_yet;
  const std::set<std::string> recorded = read.value_or(std::set<std::string>());
  std::set<std::string> record;
  for (const auto& link : layout.links) {
    const std::filesystem::path below = host_form(link.path);
    const std::filesystem::path target = programs / link.program;
    const bool available = entry_state(target) == Entry::present;
    if (available) make_parents(drive, below);
    const std::filesystem::path entry = entry_of(drive, below);
    const Record record_says = recorded.contains(link.path) ? Record::names_it : unrecorded;
    switch (found_at(entry, target, record_says, layout.installed_programs)) {
      case Found::room:
        if (available && place_link(target, entry)) {
          changes.made.push_back(link.path);
          record.insert(link.path);
        }
        break;
      case Found::astray:
        if (available && place_link(target, entry)) changes.repointed.push_back(link.path);
        record.insert(link.path);
        break;
      case Found::ours: record.insert(link.path); break;
      case Found::users: break;
    }
  }
  for (const auto& file : layout.files) {
    const std::filesystem::path below = host_form(file.path);
    make_parents(drive, below);
    const std::filesystem::path entry = entry_of(drive, below);
    if (make_entry_room(entry) && write_new_file(entry, file.bytes))
      changes.made.push_back(file.path);
  }
  if (!record_file.empty() && (!read || record != recorded)) {
    try {
      write_link_record(record_file, record);
    } catch (const Error& e) {
      changes.record_error = e.what();
    }
  }
  return changes;
}

std::optional<std::string> layout_gap(const std::filesystem::path& drive, const DriveLayout& layout,
                                      char letter) {
  const std::string name = std::string{letter, ':'};
  const std::string where = name + " (" + without_control_bytes(drive.native(), '?') + ")";
  struct stat st {};
  if (::stat(drive.c_str(), &st) != 0) return "the directory of drive " + where + " is missing";
  if (!S_ISDIR(st.st_mode)) return "the directory of drive " + where + " is not a directory";
  if (::access(drive.c_str(), X_OK) != 0) {
    return "the directory of drive " + where + " cannot be entered";
  }
  for (const auto& link : layout.links) {
    if (!link.needed) continue;
    const std::filesystem::path entry = entry_of(drive, host_form(link.path));
    const std::string shown = name + "\\" + link.path;
    switch (entry_state(entry)) {
      case Entry::present: break;
      case Entry::missing: return "drive " + where + " has no " + shown;
      case Entry::dangling: return shown + " on drive " + where + " is a link that leads nowhere";
    }
  }
  return std::nullopt;
}

std::filesystem::path programs_directory(const DriveLayout& layout) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path beside = self.parent_path();
  if (!layout.links.empty() && entry_state(beside / layout.links.front().program) == Entry::present)
    return beside;
  const std::filesystem::path installed = (beside / layout.installed_programs).lexically_normal();
  return host_is_directory(installed) ? installed : beside;
}

}  // namespace dos
