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

BenchDrive::BenchDrive(const fs::path& bin) {
  std::string pattern = (fs::temp_directory_path() / "zantor-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  root_ = pattern;
  fs::create_directories(menu());
  fs::create_directory(root_ / "run");
  fs::permissions(root_ / "run", fs::perms::owner_all);
  fs::create_symlink(bin / "command", root_ / "c" / "COMMAND.COM");
  fs::create_symlink(bin / "korvelin", menu() / "KORVELIN.EXE");
  std::ofstream(menu() / "COMMAND.DAT", std::ios::binary) << std::string(255, '\0');
}

BenchDrive::~BenchDrive() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void BenchDrive::add_files(const fs::path& dir, int count, const char* format) {
  fs::create_directories(dir);
  char name[64];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, format, i);
    const int fd = ::open((dir / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error(std::string("cannot make ") + name + ": " + std::strerror(errno));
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
  o.env = {"ZANTOR_DRIVES=C=" + (root_ / "c").string(), "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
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
