/*
 * Gives each benchmark its own drive C: and a private place for session state, then turns the two
 * into launch settings. add_files and set_run_choice fill the drive; options and environment pass
 * its paths to a child in ZANTOR_DRIVES and XDG_RUNTIME_DIR. Fill the drive before starting a
 * program whose first screen should show the files.
 */
#include "bench/driver/bench_drive.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace bench {

namespace fs = std::filesystem;

namespace {

// Where the sessions keep their state: the user's runtime directory, else a tmpfs as it
// is on a desktop, else the temporary directory.
fs::path runtime_parent() {
  // A variable that is set but names no directory falls through to the next choice.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && fs::is_directory(runtime))
    return runtime;
  if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

BenchDrive::BenchDrive(const fs::path& bin)
    : drive_("zantor-bench", bin), runtime_("zantor-bench", runtime_parent()) {}

void BenchDrive::add_files(const fs::path& dir, int count, const char* format) {
  fs::create_directories(dir);
  char name[64];
  for (int i = 0; i < count; ++i) {
    // The number replaces the format's one integer field: "f%06d.exe" with 12 gives f000012.exe.
    std::snprintf(name, sizeof name, format, i);
    const int fd = ::open((dir / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
      throw std::runtime_error(std::string("cannot make ") + name + ": " + std::strerror(errno));
    ::close(fd);
  }
}

void BenchDrive::set_run_choice(int n, const fs::path& program) {
  drive_.link("MENU/VIRK" + std::to_string(n) + ".EXE", program);
}

std::vector<std::string> BenchDrive::environment() const {
  return {"ZANTOR_DRIVES=C=" + drive_.c().string(), "XDG_RUNTIME_DIR=" + runtime_.path().string()};
}

e2e::Options BenchDrive::options(const fs::path& program, std::vector<std::string> env) const {
  const auto drive_env = environment();
  // The drive's variables go in front of the caller's, which keep their own order.
  env.insert(env.begin(), drive_env.begin(), drive_env.end());
  e2e::Options o = drive_.options({program.string()}, std::move(env));
  o.cwd = menu().string();
  o.rows = 25;
  o.cols = 80;
  o.term = "xterm-256color";
  return o;
}

}  // namespace bench
