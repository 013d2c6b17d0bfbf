#pragma once
// Real drives for the fuzz targets that reach the disk: C: and D: on a temporary
// directory, E: on a directory that does not exist (a drive that cannot be read), and the
// process's DOS session on them, C: current with \MENU as its directory. Made once per
// run; everything is removed when the run ends.

#include <filesystem>
#include <string_view>

namespace fuzz {

class TempDrives {
 public:
  TempDrives();
  TempDrives(const TempDrives&) = delete;
  TempDrives& operator=(const TempDrives&) = delete;
  ~TempDrives();

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path c() const { return root_ / "c"; }
  std::filesystem::path d() const { return root_ / "d"; }

 private:
  std::filesystem::path root_;
};

// Writes a host file whole, making its directory when needed.
void write_host_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace fuzz
