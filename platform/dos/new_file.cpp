#include "platform/dos/new_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/dos/error.h"

namespace dos {
namespace {

constexpr int max_name_tries = 100;
constexpr std::string_view temporary_prefix = ".zantor-";
constexpr std::size_t temporary_digits = 16;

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

std::shared_ptr<const File> open_directory(const std::filesystem::path& dir) {
  auto directory =
      std::make_shared<const File>(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory->is_open()) throw Error(Code::access_denied);
  return directory;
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
Code rename_error(int error, Replace replace) {
  if (replace == Replace::yes && (error == EEXIST || error == ENOTEMPTY)) error = EISDIR;
  switch (error) {
    case EEXIST:
    case ENOTEMPTY: return Code::file_exists;
    case ENOSPC:
    case EDQUOT: return Code::disk_full;
    default: return Code::access_denied;
  }
}

// A read-only file is never replaced, as DOS opens none for writing; a symbolic link is
// judged itself, since only the link goes.
bool read_only_entry(int dir, const char* name) {
  struct stat st {};
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & S_IWUSR) == 0;
}

// Whether `name` in `dir` is still the file open as `fd`: a process that cleans up left
// over temporaries may have taken it in the moment between its creation and its lock.
bool still_named(int dir, const char* name, int fd) {
  struct stat named {
  }, open{};
  return ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// The same for a temporary of our own just made and locked: a clean-up only ever removes
// one (never renames or links it), so it is still named while it has a link.
bool still_linked(int fd) {
  struct stat open {};
  return ::fstat(fd, &open) == 0 && open.st_nlink > 0;
}

}  // namespace

bool is_temporary_name(std::string_view name) {
  return name.size() == temporary_prefix.size() + temporary_digits &&
         name.starts_with(temporary_prefix) &&
         std::all_of(name.begin() + temporary_prefix.size(), name.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool remove_left_over(int dir, const std::string& name) {
  const auto left_over = [](const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
  };
  struct stat st {};
  if (!is_temporary_name(name) || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !left_over(st))
    return false;
  const File file(
      ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (!file.is_open() || ::fstat(file.fd(), &opened) != 0 || !left_over(opened) ||
      opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
    return false;
  // Its writer holds the lock for as long as it writes: one taken at once has none.
  if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) return false;
  return still_named(dir, name.c_str(), file.fd()) && ::unlinkat(dir, name.c_str(), 0) == 0;
}

NewFile::NewFile(const std::filesystem::path& target, mode_t mode)
    : NewFile(open_directory(directory_of(target)), target.filename().native(), mode) {}

NewFile::NewFile(std::shared_ptr<const File> directory, std::string target, mode_t mode)
    : directory_(std::move(directory)), target_(std::move(target)) {
  create(mode);
}

void NewFile::create(mode_t mode) {
  for (int i = 0; i < max_name_tries && !file_.is_open(); ++i) {
    temporary_ = temporary_name();
    file_ = File(::openat(directory_->fd(), temporary_.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!file_.is_open()) {
      if (errno != EEXIST) throw Error(write_error(errno));
      continue;
    }
    if (::flock(file_.fd(), LOCK_EX) != 0 || !still_linked(file_.fd())) {
      file_ = File();
      continue;
    }
    at_signal_ = TemporaryAtSignal(directory_->fd(), temporary_);
  }
  if (!file_.is_open()) {
    temporary_.clear();
    throw Error(Code::access_denied);
  }
}

NewFile::~NewFile() { discard(); }

void NewFile::discard() noexcept {
  if (temporary_.empty()) return;
  ::unlinkat(directory_->fd(), temporary_.c_str(), 0);
  at_signal_.forget();
  file_ = File();
  temporary_.clear();
}

void NewFile::write(std::string_view bytes) {
  try {
    file_.write(bytes);
  } catch (const Error&) {
    discard();
    throw;
  }
  written_ += bytes.size();
}

void NewFile::keep_modified(const struct timespec& time) {
  modified_ = time;
  keep_time_ = true;
}

void NewFile::commit(Replace replace) {
  make_durable();
  place(replace);
}

void NewFile::start_writeback() noexcept {
  if (keep_time_) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, modified_};
    ::futimens(file_.fd(), times);
    keep_time_ = false;
  }
  // Only a start: the sync that follows reports what failed.
  ::sync_file_range(file_.fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

int NewFile::sync_data() noexcept {
  if (keep_time_) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, modified_};
    ::futimens(file_.fd(), times);
  }
  // EINVAL: a file that cannot be synced (a special file system) is as durable as it gets.
  return ::fdatasync(file_.fd()) != 0 && errno != EINVAL ? errno : 0;
}

void NewFile::make_durable() {
  if (const int error = sync_data(); error != 0) {
    discard();
    throw Error(write_error(error));
  }
}

void NewFile::check_place(Replace replace) const {
  const int fd = directory_->fd();
  struct stat st {};
  if (::fstatat(fd, target_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (S_ISDIR(st.st_mode)) throw Error(Code::access_denied);
  if (replace == Replace::no) throw Error(Code::file_exists);
  if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) throw Error(Code::access_denied);
}

void NewFile::place(Replace replace) {
  if (const int error = try_place(replace); error != 0) {
    discard();
    throw Error(rename_error(error, replace));
  }
}

int NewFile::place_if_free() {
  const int error = try_place(Replace::no);
  if (error == 0 || error == EEXIST) return error;
  discard();
  throw Error(rename_error(error, Replace::no));
}

int NewFile::try_place(Replace replace) {
  const int fd = directory_->fd();
  if (replace == Replace::yes && read_only_entry(fd, target_.c_str())) return EACCES;
  const int error = replace == Replace::yes
                        ? (::renameat(fd, temporary_.c_str(), fd, target_.c_str()) == 0 ? 0 : errno)
                        : rename_no_replace(fd, temporary_.c_str(), fd, target_.c_str());
  if (error == 0) placed();
  return error;
}

File NewFile::open_for_reading_back() const {
  File file(
      ::openat(directory_->fd(), temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!file.is_open()) throw Error(Code::access_denied);
  return file;
}

// What follows a rename that took place: the temporary's name is gone, and the file is
// closed (the lock held until now, so that no clean-up takes it before it is in place).
void NewFile::placed() {
  at_signal_.forget();
  temporary_.clear();
  file_.close();
}

bool rename_entry(const std::filesystem::path& from, const std::filesystem::path& to,
                  Replace replace) {
  if (replace == Replace::yes && read_only_entry(AT_FDCWD, to.c_str()))
    throw Error(Code::access_denied);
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
