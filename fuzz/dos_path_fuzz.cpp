// DOS paths of any text: parsed into their parts, made absolute, and resolved on real
// drives to host entries (the existing entry, the file, a new entry's place). A result
// must be what the text says, lie on its drive, and come back through its shown form.
//
// Input: the path.

#include <sys/stat.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "fuzz/temp_drives.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/devices.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/session.h"

namespace {

namespace fs = std::filesystem;
using fuzz::require;

// The drives with names of every kind the platform maps: letters in either case, two names
// of one form, characters outside ASCII and outside code page 437, a '\' and a control
// byte in a host name, a hidden name, a link to the other drive and one to nothing.
struct Drives {
  const dos::test::TempDrives& drives = fuzz::temp_drives();
  Drives() {
    const char* files[] = {
        "MENU/COMMAND.DAT", "MENU/KORVELIN.EXE", "tools/lower.exe", "pair/foo",
        "pair/Foo",         "work/readme.txt",   "work/README.TXT", "work/a\\b",
        "work/a_b",         "work/caf\xC3\xA9",  "work/x\x01y",     "work/snow\xE2\x98\x83.txt",
        "work/.hidden",     "work/a name.text",
    };
    for (const char* f : files) dos::test::write_file(drives.c() / f, f);
    dos::test::write_file(drives.d() / "sub" / "file.txt", "d");
    fs::create_symlink("../d", drives.c() / "link");
    fs::create_symlink("nowhere", drives.c() / "work" / "dangling");
  }
};

bool has_drive(std::string_view p) { return p.size() >= 2 && p[1] == ':' && dos::is_letter(p[0]); }

// Whether the last component of `text` is a device name, as a new entry's name is taken.
bool names_device(std::string_view text) {
  std::string last = dos::absolute(text);
  last.erase(0, last.find_last_of('\\') + 1);
  return dos::device_by_name(last).has_value();
}

bool is_error(const dos::Error& e, std::initializer_list<dos::Code> codes) {
  for (const dos::Code c : codes) {
    if (e.code() == c) return true;
  }
  return false;
}

void check_parse(std::string_view text) {
  const dos::DosPath p = dos::parse(text);
  std::string rest(has_drive(text) ? text.substr(2) : text);
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  require(p.drive == (has_drive(text) ? dos::upper(text[0]) : 0), "the drive is the one written");
  require(p.directory.empty() || p.directory.back() == '\\', "the directory ends with its '\\'");
  require(p.file_name().find('\\') == std::string::npos, "the file name holds no separator");
  require(p.extension.empty() || p.extension.front() == '.', "the extension begins with its dot");
  const std::string file = rest.substr(rest.rfind('\\') + 1);  // npos + 1 is 0
  if (file == "." || file == "..") {
    require(p.directory == rest + '\\' && p.file_name().empty(), "'.' and '..' are directories");
  } else {
    require(p.directory + p.file_name() == rest, "the parts are the text as written");
  }
}

// The absolute form: "X:\\" and the components, none of them empty, "." or "..".
bool well_formed_absolute(const std::string& a) {
  if (a.size() < 3 || a[1] != ':' || a[2] != '\\' || a.find('/') != std::string::npos) return false;
  if (a.size() == 3) return true;
  if (a.back() == '\\') return false;
  for (std::size_t at = 3; at <= a.size();) {
    const std::size_t end = std::min(a.find('\\', at), a.size());
    const std::string_view part = std::string_view(a).substr(at, end - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = end + 1;
  }
  return true;
}

// Which drive a text names, and whether the table has it; the current one is C:.
char drive_of(std::string_view text) { return has_drive(text) ? dos::upper(text[0]) : 'C'; }
bool in_table(char drive) { return drive == 'C' || drive == 'D' || drive == 'E'; }

void check_absolute(std::string_view text) {
  std::string a;
  try {
    a = dos::absolute(text);
  } catch (const dos::Error& e) {
    require(is_error(e, {dos::Code::invalid_drive}) && !in_table(drive_of(text)),
            "only a drive outside the table makes a path fail to be absolute");
    return;
  }
  require(in_table(drive_of(text)), "a drive outside the table is refused");
  require(well_formed_absolute(a) && a[0] == drive_of(text), "the absolute form");
  require(dos::absolute(a) == a, "an absolute form is its own absolute form");
}

// Below the drive's host directory through real names only: no "", "." or "..", no NUL.
bool on_drive(const fs::path& host, std::string_view text) {
  const dos::Drive* drive = dos::session().drives().find(drive_of(text));
  if (drive == nullptr) return false;
  const std::string& h = host.native();
  const std::string& root = drive->host.native();
  if (h.compare(0, root.size(), root) != 0) return false;
  if (h.size() == root.size()) return true;
  if (h[root.size()] != '/') return false;
  for (const auto& part : fs::path(h.substr(root.size() + 1))) {
    const std::string& name = part.native();
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
      return false;
  }
  return true;
}

bool entry_exists(const fs::path& host) {
  struct stat st {};
  return ::lstat(host.c_str(), &st) == 0;
}

bool same_entry(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return a == b || fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

void check_resolve(std::string_view text) {
  fs::path host;
  try {
    host = dos::resolve(text);
  } catch (const dos::Error& e) {
    require(is_error(e, {dos::Code::path_not_found, dos::Code::invalid_drive}),
            "resolve fails only with Path not found or an unknown drive");
    try {
      dos::resolve_file(text);
      require(false, "resolve_file finds what resolve does not");
    } catch (const dos::Error& f) {
      require(is_error(f, {dos::Code::file_not_found, dos::Code::path_not_found,
                           dos::Code::invalid_drive}),
              "resolve_file fails with File not found, Path not found or Invalid drive");
    }
    return;
  }
  require(on_drive(host, text), "a resolved path lies on its drive, through its entries");
  require(entry_exists(host), "a resolved path names an entry that exists");
  require(dos::resolve_file(text) == host, "resolve_file finds what resolve finds");
  if (!names_device(text))
    require(dos::resolve_new(text) == host, "resolve_new takes the existing entry");
  const auto shown = dos::show(host);
  require(shown.has_value(), "a resolved path has a DOS form");
  require(same_entry(dos::resolve(*shown), host), "the DOS form shown resolves to the entry again");
}

void check_resolve_new(std::string_view text) {
  fs::path host;
  try {
    host = dos::resolve_new(text);
  } catch (const dos::Error& e) {
    require(is_error(e, {dos::Code::path_not_found, dos::Code::invalid_drive}) ||
                (is_error(e, {dos::Code::file_exists}) && names_device(text)),
            "resolve_new fails only with Path not found, an unknown drive or a device name");
    return;
  }
  require(on_drive(host, text), "a new entry's place lies on its drive, through real names");
  require(host == dos::session().drives().find(drive_of(text))->host ||
              entry_exists(host.parent_path()),
          "a new entry's directory was resolved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Drives drives;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_parse(text);
  check_absolute(text);
  check_resolve(text);
  check_resolve_new(text);
  return 0;
}
