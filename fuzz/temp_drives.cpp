#include "fuzz/temp_drives.h"

#include <cstdlib>
#include <filesystem>

namespace fuzz {
namespace {

std::filesystem::path temp_parent() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

struct SessionDrives {
  dos::test::TempDrives drives{"zantor-fuzz", temp_parent()};
  SessionDrives() {
    dos::test::make_dir(drives.c() / "MENU");
    drives.start_session("CDE", drives.c() / "MENU");
  }
};

}  // namespace

// The session stays installed: the drives go at the process's exit, after the platform's
// own statics (its name cache) may have gone.
const dos::test::TempDrives& temp_drives() {
  static const SessionDrives made;
  return made.drives;
}

}  // namespace fuzz
