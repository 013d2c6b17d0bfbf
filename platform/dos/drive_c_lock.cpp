#include "platform/dos/drive_c_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/error.h"
#include "platform/dos/plain_file.h"
#include "platform/dos/session_files.h"

namespace dos {
namespace {

constexpr const char* lock_name = ".zantor.lock";
// In the private directory of the session that holds the lock: the drive it holds.
constexpr const char* note_name = session_files::drive_c_lock.data();
constexpr std::size_t longest_note = 4096;

void note_holder(const std::filesystem::path& session_dir, const Drive& c) {
  File note(::open((session_dir / note_name).c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!note.is_open()) return;
  try {
    note.write(c.host.native());
    note.close();
  } catch (const Error&) {
    // Unnoted, the lock is only not known as this session's to its programs that cannot
    // read the session's state: such a program stops with the message that names the drive.
  }
}

// Whether the session in `dir` is alive (a process of it holds its directory) and holds
// drive `c`'s lock by its note.
bool holds_lock(const std::filesystem::path& dir, const Drive& c) {
  const File held(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!held.is_open() || ::flock(held.fd(), LOCK_EX | LOCK_NB) == 0) return false;
  const File note(
      ::openat(held.fd(), note_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (!note.is_open() || ::fstat(note.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid()) {
    return false;
  }
  std::string text(longest_note, '\0');
  const ssize_t n = ::read(note.fd(), text.data(), text.size());
  return n > 0 && text.substr(0, static_cast<std::size_t>(n)) == c.host.native();
}

// Whether this user may make and remove entries in `dir`: who may not, could write no
// command file there either.
bool may_write(const std::filesystem::path& dir) {
  return ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

File lock_drive_c(const Drive& c, const std::filesystem::path& session_dir,
                  const std::filesystem::path& given_dir) {
  const std::filesystem::path file = c.host / lock_name;
  const auto refused = [&](const std::string& why) {
    return Error(
        "Drive C: (" + c.host.native() + ") cannot be locked: " + file.native() + " " + why,
        Code::host_failure);
  };
  PlainFile opened = open_plain_file(file, 0600);
  if (opened.error == ELOOP) throw refused("is not a plain file");
  if (!opened.file.is_open()) {
    struct stat there {};
    if (::lstat(file.c_str(), &there) != 0 || !may_write(c.host)) return {};
    throw refused("cannot be opened (" + std::string(std::strerror(opened.error)) +
                  "); remove it, or start as its owner");
  }
  File lock = std::move(opened.file);
  struct stat st {};
  if (::fstat(lock.fd(), &st) != 0) return {};
  // Another name of the same file would have its mode changed and its holder blocked.
  if (st.st_nlink != 1) throw refused("has more than one link; remove it");
  if (st.st_uid != ::geteuid()) {
    // Such a start could write no command file there either: it goes on, unlocked.
    if (!may_write(c.host)) return {};
    throw refused("belongs to another user; remove it, or start as that user");
  }
  // Made by an earlier version, or opened up since: only its owner may open it.
  if ((st.st_mode & 077) != 0) ::fchmod(lock.fd(), 0600);
  if (::flock(lock.fd(), LOCK_EX | LOCK_NB) != 0) {
    if (!given_dir.empty() && holds_lock(given_dir, c)) return {};
    throw Error("Drive C: (" + c.host.native() + ") is in use by another session",
                Code::host_failure);
  }
  note_holder(session_dir, c);
  return lock;
}

}  // namespace dos
