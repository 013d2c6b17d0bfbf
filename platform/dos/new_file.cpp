#include "platform/dos/new_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/dos/error.h"

namespace dos {
namespace {

constexpr int max_name_tries = 100;

const char* write_error(int error) {
  return error == ENOSPC || error == EDQUOT ? message::disk_full : message::access_denied;
}

std::string temporary_name() {
  std::uint64_t random = 0;
  if (::getrandom(&random, sizeof random, 0) != sizeof random) random = ::getpid();
  char name[32];
  std::snprintf(name, sizeof name, ".zantor-%016llx", static_cast<unsigned long long>(random));
  return name;
}

std::filesystem::path directory_of(const std::filesystem::path& target) {
  const auto parent = target.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

// renameat2 with RENAME_NOREPLACE, or where the file system has no such rename, a hard
// link (which never replaces either) and the removal of the old name.
int rename_no_replace(int from_dir, const char* from, int to_dir, const char* to) {
  if (::renameat2(from_dir, from, to_dir, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::linkat(from_dir, from, to_dir, to, 0) != 0) return errno;
  ::unlinkat(from_dir, from, 0);
  return 0;
}

// With Replace::yes an entry that stays in the way is a directory.
const char* rename_error(int error, Replace replace) {
  if (replace == Replace::yes && (error == EEXIST || error == ENOTEMPTY)) error = EISDIR;
  switch (error) {
    case EEXIST:
    case ENOTEMPTY: return message::file_exists;
    case ENOSPC:
    case EDQUOT: return message::disk_full;
    default: return message::access_denied;
  }
}

// A read-only file is never replaced, as DOS opens none for writing; a symbolic link is
// judged itself, since only the link goes.
bool read_only_entry(int dir, const char* name) {
  struct stat st {};
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & S_IWUSR) == 0;
}

}  // namespace

NewFile::NewFile(const std::filesystem::path& target, mode_t mode)
    : directory_(::open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      target_(target.filename().native()) {
  if (!directory_.is_open()) throw Error(message::access_denied);
  for (int i = 0; i < max_name_tries && !file_.is_open(); ++i) {
    temporary_ = temporary_name();
    file_ = File(::openat(directory_.fd(), temporary_.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!file_.is_open() && errno != EEXIST) throw Error(write_error(errno));
  }
  if (!file_.is_open()) throw Error(message::access_denied);
}

NewFile::~NewFile() { remove_temporary(); }

void NewFile::remove_temporary() noexcept {
  if (temporary_.empty()) return;
  file_ = File();
  ::unlinkat(directory_.fd(), temporary_.c_str(), 0);
  temporary_.clear();
}

void NewFile::write(std::string_view bytes) { file_.write(bytes); }

void NewFile::keep_modified(const struct timespec& time) {
  modified_ = time;
  keep_time_ = true;
}

void NewFile::commit(Replace replace) {
  try {
    if (keep_time_) {
      const struct timespec times[2] = {{0, UTIME_OMIT}, modified_};
      ::futimens(file_.fd(), times);
    }
    if (::fsync(file_.fd()) != 0 && errno != EINVAL) throw Error(write_error(errno));
    file_.close();
  } catch (const Error&) {
    remove_temporary();
    throw;
  }
  const int fd = directory_.fd();
  if (replace == Replace::yes && read_only_entry(fd, target_.c_str())) {
    remove_temporary();
    throw Error(message::access_denied);
  }
  const int error = replace == Replace::yes
                        ? (::renameat(fd, temporary_.c_str(), fd, target_.c_str()) == 0 ? 0 : errno)
                        : rename_no_replace(fd, temporary_.c_str(), fd, target_.c_str());
  if (error != 0) {
    remove_temporary();
    throw Error(rename_error(error, replace));
  }
  temporary_.clear();
}

bool rename_entry(const std::filesystem::path& from, const std::filesystem::path& to,
                  Replace replace) {
  if (replace == Replace::yes && read_only_entry(AT_FDCWD, to.c_str()))
    throw Error(message::access_denied);
  const int error = replace == Replace::yes
                        ? (::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno)
                        : rename_no_replace(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
  if (error == EXDEV) return false;
  if (error != 0) throw Error(rename_error(error, replace));
  return true;
}

bool same_file(const std::filesystem::path& source, const std::filesystem::path& target) {
  struct stat a {
  }, b{};
  if (::stat(source.c_str(), &a) != 0 || ::lstat(target.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace dos
