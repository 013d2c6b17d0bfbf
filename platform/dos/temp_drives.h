#pragma once
// Temporary drives for the tests, the benchmarks and the fuzz targets: a directory of their
// own holding one host directory per drive, removed with all it holds; and the few host
// file helpers they share.

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dos::test {

// A new directory in `parent` that every user may enter, named `prefix` and six random
// characters; removed with all it holds (write bits put back first) when this goes.
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "dos-test",
                   const std::filesystem::path& parent = "/tmp");
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Drives in a TempDir: drive X: is the directory "x" in it. C: and D: are made; any other
// letter names a drive that cannot be read until its directory is made.
class TempDrives {
 public:
  explicit TempDrives(std::string_view prefix = "dos-test",
                      const std::filesystem::path& parent = "/tmp");

  const std::filesystem::path& root() const { return dir_.path(); }
  std::filesystem::path drive(char letter) const;
  std::filesystem::path c() const { return drive('C'); }
  std::filesystem::path d() const { return drive('D'); }
  // The drive table of `letters`: "C=<root>/c;D=<root>/d".
  std::string table(std::string_view letters = "CD") const;
  // Makes the process's DOS session on the drives of `letters`, started in host directory
  // `cwd` (C:'s root when empty). The caller forgets it (dos::reset_session) when done.
  void start_session(std::string_view letters = "CD", const std::filesystem::path& cwd = {}) const;

 private:
  TempDir dir_;
};

// Writes a host file whole (its directory made when needed), then gives it `mode`.
void write_file(const std::filesystem::path& p, std::string_view content, mode_t mode = 0644);
void make_dir(const std::filesystem::path& p, mode_t mode = 0755);
// A host file's bytes; "<missing>" when it cannot be read.
std::string file_content(const std::filesystem::path& p);
// The bytes of the file in `dir` whose name is `upper_name` in any letter case (a program
// makes a missing file with the name as it wrote it); none when there is none.
std::optional<std::string> file_in_any_case(const std::filesystem::path& dir,
                                            std::string_view upper_name);

}  // namespace dos::test
