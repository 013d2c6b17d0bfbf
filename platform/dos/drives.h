#pragma once
// The drive table: which letter stands for which host directory, read from ZANTOR_DRIVES,
// and where a host path lies on it.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace dos {

// A drive letter standing for a host directory.
struct Drive {
  char letter = 0;             // 'A'..'Z'
  std::filesystem::path host;  // absolute, lexically normal, no trailing slash (except "/")
};

// Where a host path lies: on which drive, and the path below the drive's directory.
struct Location {
  const Drive* drive = nullptr;
  std::filesystem::path relative;  // "" for the drive's root
};

// A drive table that cannot be used; what() names the entry and what is wrong with it.
struct DriveTableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The drive table: ZANTOR_DRIVES ("C=/home/ann/dos/c;Z=/", letters in either case,
// ';' between entries), else C: = $XDG_DATA_HOME/zantor/drive_c, H: = $HOME, Z: = /.
class DriveTable {
 public:
  DriveTable() = default;
  explicit DriveTable(std::vector<Drive> drives);  // sorted by letter, later duplicates dropped

  // Each entry "L=/dir"; empty entries are skipped. An entry without a drive letter, with
  // a relative directory or none, not of that form, or for a letter given before throws
  // DriveTableError.
  static DriveTable parse(std::string_view entries);
  // As parse, and a ZANTOR_DRIVES without drive C: throws DriveTableError too.
  static DriveTable from_environment();
  static std::filesystem::path default_drive_c();  // $XDG_DATA_HOME/zantor/drive_c

  const std::vector<Drive>& drives() const { return drives_; }
  const Drive* find(char letter) const;  // either case; nullptr when not in the table
  // The drive whose directory holds `host` (the longest match; symbolic links in either
  // path are allowed for), or nullopt when no drive does.
  std::optional<Location> locate(const std::filesystem::path& host) const;

 private:
  std::vector<Drive> drives_;
  const std::vector<std::filesystem::path>& canonical() const;
  // drives_[i].host with links resolved, at the first locate(): a program that never
  // asks where a host directory lies reads no link.
  mutable std::vector<std::filesystem::path> canonical_;
};

// A drive whose directory is missing is a drive that cannot be read.
bool drive_readable(const Drive& drive);

}  // namespace dos
