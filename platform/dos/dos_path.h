#pragma once
// DOS paths: split into their parts, made absolute against the session, resolved to host
// paths, and host paths shown as DOS paths; the DOS form a failure concerns.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/drives.h"
#include "platform/dos/error.h"

namespace dos {

class Session;

// A DOS path split into its parts, as written ('/' taken as '\').
struct DosPath {
  char drive = 0;         // upper-case letter, or 0 when none is given
  std::string directory;  // with its last '\': "\\A\\B\\", "SUB\\", "\\", or ""
  std::string name;       // "TOOL"
  std::string extension;  // with its dot: ".EXE", or ""

  bool rooted() const { return !directory.empty() && directory.front() == '\\'; }
  bool has_directory() const { return !directory.empty(); }
  std::string file_name() const { return name + extension; }
  // The drive and directory as written: "C:\\MENU\\", "C:", "".
  std::string directory_path() const {
    return drive != 0 ? std::string{drive, ':'} + directory : directory;
  }
};

DosPath parse(std::string_view dos_path);

// The path from the root of its drive: "C:\\A\\B". The drive is the one given, else the
// current one; a path not beginning with '\' or '/' is taken from the current directory
// of that drive. '.' and empty components are dropped, '..' takes one back but never
// above the root. Letters keep their case. Throws Error(Code::invalid_drive)
// for a drive not in the table.
std::string absolute(std::string_view dos_path);

// The host entry a DOS path names, one component at a time: what the platform produced
// resolves to the entry it came from; otherwise an exact host name first, else the entry
// whose DOS form matches. Throws Error("Path not found") when something is missing (or
// the drive cannot be read), Error(Code::invalid_drive) for an unknown drive.
std::filesystem::path resolve(std::string_view dos_path);
// The same, but a missing last component is Error("File not found").
std::filesystem::path resolve_file(std::string_view dos_path);
// For creating an entry: its directory resolved; the last component the existing entry
// it names, else the name as the program wrote it. Throws Error("Path not found"). A
// device stands in every directory, so a device name as the last component ("NUL",
// "SUB\\prn") is taken: Error(Code::file_exists), and no host entry of its name is made.
std::filesystem::path resolve_new(std::string_view dos_path);

// The entry of the host directory `dir` that a new entry named `host_name` would be on
// DOS, where names differing in case are one: an entry of that very name, else the one
// whose DOS form is the name's (when the name has one without a character replaced), else
// `dir` / `host_name`, which does not exist yet. A device name is taken, as for
// resolve_new(): Error(Code::file_exists).
std::filesystem::path entry_named(const std::filesystem::path& dir, const std::string& host_name);

// Error(Code::file_exists) when `host_name` is a device's ("NUL", "aux.txt"), which stands in
// every directory, `dir` too: no host entry of that name is to be made there.
void refuse_device_name(const std::filesystem::path& dir, std::string_view host_name);

// A host path in its DOS form ("C:\\MENU\\FOO~1.TXT", "C:\\"), on the drive holding it
// (the longest match); nullopt when no drive holds it. The host entries are remembered,
// so the text resolves to them again.
std::optional<std::string> show(const std::filesystem::path& host);

// The same against a given session rather than the process's.
std::string absolute(const Session& session, std::string_view dos_path);
std::filesystem::path resolve(const Session& session, std::string_view dos_path);
std::filesystem::path resolve_file(const Session& session, std::string_view dos_path);
std::filesystem::path resolve_new(const Session& session, std::string_view dos_path);
std::optional<std::string> show(const Session& session, const std::filesystem::path& host);

// Where a resolved DOS path lies: its drive, the host path below the drive's directory,
// and the host path itself.
struct Resolved {
  const Drive* drive = nullptr;
  std::filesystem::path relative;
  std::filesystem::path host;
};
// `missing` is the code for a missing last component.
Resolved resolve_location(const Session& session, std::string_view dos_path, Code missing);
// Its DOS form on its own drive: "C:\\MENU", "C:\\".
std::string shown_path(const Resolved& where);

// What a failure concerns, in its DOS form: `dos_path` made absolute, in upper case, a
// control byte as '_' ("C:\\MENU\\COMMAND.DAT"); the text as given where it cannot be
// made absolute. A drive alone: "D:".
std::string concerned(std::string_view dos_path);
std::string concerned(const Session& session, std::string_view dos_path);
std::string concerned_drive(char letter);

}  // namespace dos
