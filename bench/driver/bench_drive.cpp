#include "bench/driver/bench_drive.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace bench {

namespace fs = std::filesystem;

namespace {

fs::path temporary_directory(const fs::path& in) {
  std::string pattern = (in / "zantor-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a directory in " + in.string());
  return pattern;
}

// Where the sessions keep their state: the user's runtime directory, else a tmpfs as it
// is on a desktop, else the temporary directory.
fs::path runtime_parent() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && fs::is_directory(runtime))
    return runtime;
  if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

BenchDrive::BenchDrive(const fs::path& bin)
    : root_(temporary_directory(fs::temp_directory_path())),
      runtime_(temporary_directory(runtime_parent())) {
  fs::create_directories(menu());
  fs::create_symlink(bin / "command", root_ / "c" / "COMMAND.COM");
  fs::create_symlink(bin / "korvelin", menu() / "KORVELIN.EXE");
  std::ofstream(menu() / "COMMAND.DAT", std::ios::binary) << std::string(255, '\0');
}

BenchDrive::~BenchDrive() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
  fs::remove_all(runtime_, ignored);
}

void BenchDrive::add_files(const fs::path& dir, int count, const char* format) {
  fs::create_directories(dir);
  char name[64];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, format, i);
    const int fd = ::open((dir / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
      throw std::runtime_error(std::string("cannot make ") + name + ": " + std::strerror(errno));
    ::close(fd);
  }
}

void BenchDrive::set_run_choice(int n, const fs::path& program) {
  const fs::path link = menu() / ("VIRK" + std::to_string(n) + ".EXE");
  fs::remove(link);
  fs::create_symlink(program, link);
}

e2e::Options BenchDrive::options(const fs::path& program, std::vector<std::string> env) const {
  e2e::Options o;
  o.argv = {program.string()};
  o.env = {"ZANTOR_DRIVES=C=" + (root_ / "c").string(), "XDG_RUNTIME_DIR=" + runtime_.string(),
           "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  o.env.insert(o.env.end(), env.begin(), env.end());
  o.unset = {"ZANTOR_SESSION", "COMSPEC"};
  o.cwd = menu().string();
  o.rows = 25;
  o.cols = 80;
  o.term = "xterm-256color";
  return o;
}

}  // namespace bench
