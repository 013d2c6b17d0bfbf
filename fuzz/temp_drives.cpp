#include "fuzz/temp_drives.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/dos/drives.h"
#include "platform/dos/session.h"

namespace fuzz {
namespace {

// Under $TMPDIR when set, so that what a crashed run leaves stays where its runner looks.
std::filesystem::path make_temp_root() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zantor-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  return pattern;
}

}  // namespace

TempDrives::TempDrives() : root_(make_temp_root()) {
  std::filesystem::create_directories(c() / "MENU");
  std::filesystem::create_directories(d());
  const std::string table =
      "C=" + c().native() + ";D=" + d().native() + ";E=" + (root_ / "missing").native();
  dos::install_session(dos::Session::start(dos::DriveTable::parse(table), c() / "MENU"));
}

// The session stays installed: this goes at the process's exit, after the platform's own
// statics (its name cache) may have gone.
TempDrives::~TempDrives() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void write_host_file(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + file.native());
  const bool written =
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  if (!written) throw std::runtime_error("cannot write " + file.native());
}

}  // namespace fuzz
