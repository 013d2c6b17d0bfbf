#include "platform/dos/session_directory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/session_files.h"

namespace dos {
namespace {

constexpr std::string_view prefix = "zantor-session-";
constexpr std::string_view pattern = "XXXXXX";

std::filesystem::path runtime_base() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* dir = std::getenv(variable);
    if (dir && *dir == '/' && host_is_directory(dir) && ::access(dir, W_OK | X_OK) == 0) return dir;
  }
  return "/tmp";
}

File open_own_directory(const std::filesystem::path& dir) {
  File opened(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!opened.is_open() || ::fstat(opened.fd(), &st) != 0 || st.st_uid != ::geteuid()) return {};
  return opened;
}

// Every process of a session shares a lock on its directory; a start that removes stale
// directories takes one for itself alone.
bool share(const File& dir) { return ::flock(dir.fd(), LOCK_SH | LOCK_NB) == 0; }
bool take(const File& dir) { return ::flock(dir.fd(), LOCK_EX | LOCK_NB) == 0; }

bool named_as_ours(const std::string& name) {
  return name.size() == prefix.size() + pattern.size() && name.starts_with(prefix);
}

// The files a session makes in its directory, then the directory when nothing else is
// left in it: whatever else was put there stays, and so does the directory holding it.
void remove_session_files(const std::filesystem::path& dir, const File& held) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    // By name only, never through a link nor a directory's contents.
    const std::string name = entry.path().filename();
    if (session_files::is_session_file(name)) ::unlinkat(held.fd(), name.c_str(), 0);
  }
  ::rmdir(dir.c_str());
}

// Whether `dir` still names the directory open as `opened`.
bool still_named(const std::filesystem::path& dir, const File& opened) {
  struct stat named {};
  struct stat held {};
  return ::lstat(dir.c_str(), &named) == 0 && ::fstat(opened.fd(), &held) == 0 &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

}  // namespace

SessionDirectory::SessionDirectory(std::filesystem::path path, File lock)
    : path_(std::move(path)), lock_(std::move(lock)) {}

SessionDirectory::SessionDirectory(SessionDirectory&& other) noexcept
    : path_(std::move(other.path_)), lock_(std::move(other.lock_)) {
  other.path_.clear();
}

SessionDirectory& SessionDirectory::operator=(SessionDirectory&& other) noexcept {
  if (this != &other) {
    remove();
    path_ = std::move(other.path_);
    lock_ = std::move(other.lock_);
    other.path_.clear();
  }
  return *this;
}

SessionDirectory::~SessionDirectory() { remove(); }

void SessionDirectory::remove() {
  if (path_.empty()) return;
  // Opened anew: the directory may have been laid out again since it was made.
  if (const File dir = open_own_directory(path_); dir.is_open()) remove_session_files(path_, dir);
  path_.clear();
  lock_ = File();
}

SessionDirectory SessionDirectory::make() {
  const std::filesystem::path base = runtime_base();
  // A start that removes stale directories may take a new one before it is locked: it is
  // then gone or held, and another is made.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = (base / (std::string(prefix) + std::string(pattern))).native();
    if (::mkdtemp(name.data()) == nullptr) break;
    File dir = open_own_directory(name);
    if (dir.is_open() && share(dir) && still_named(name, dir)) return {name, std::move(dir)};
  }
  throw Error("Cannot make the session directory in " + base.native(), Code::host_failure);
}

void remove_stale_session_directories() {
  const std::filesystem::path base = runtime_base();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::filesystem::path& dir = entry.path();
    if (!named_as_ours(dir.filename().native())) continue;
    const File held = open_own_directory(dir);
    // Removed while held, so that no session can take it meanwhile.
    if (held.is_open() && take(held) && still_named(dir, held)) {
      remove_session_files(dir, held);
    }
  }
}

}  // namespace dos
