#include "platform/dos/session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/dos/ascii_case.h"
#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/name_cache.h"

namespace dos {
namespace {

// The state file: a header, the current drive, then for each drive not at its root its
// letter, its directory below the drive's host directory and its shown form, each ended
// by a NUL (host names may hold anything else).
constexpr std::string_view header = "zantor-session-1";
constexpr std::size_t max_state_size = 1 << 20;

std::vector<std::string_view> split_at_nul(std::string_view text) {
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    const std::size_t end = text.find('\0');
    if (end == std::string_view::npos) return {};  // cut short
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return fields;
}

std::string read_all(const File& file) {
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(file.fd(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || text.size() + static_cast<std::size_t>(n) > max_state_size) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

bool is_private_directory_of_ours(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The session's private directory, opened (never through a link) to write into and locked
// as held by this process. One removed from outside (a cleaner of temporary files) is made
// again, by this process and private; one that anybody else made, or that others may
// enter, is refused. A start removing stale directories may take a new one before it is
// held: it is then made again.
File open_private_directory(const std::filesystem::path& dir) {
  constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  for (int attempt = 0; attempt < 8; ++attempt) {
    File opened(::open(dir.c_str(), flags));
    if (!opened.is_open() && errno == ENOENT && ::mkdir(dir.c_str(), 0700) == 0) {
      opened = File(::open(dir.c_str(), flags));
    }
    if (!opened.is_open() && errno == ENOENT) continue;
    if (!opened.is_open() || !is_private_directory_of_ours(opened.fd())) break;
    struct stat held {};
    struct stat named {};
    if (::flock(opened.fd(), LOCK_SH | LOCK_NB) == 0 && ::fstat(opened.fd(), &held) == 0 &&
        ::lstat(dir.c_str(), &named) == 0 && same_file(held, named)) {
      return opened;
    }
  }
  throw Error(Code::access_denied);
}

}  // namespace

Session::Session(DriveTable drives, std::filesystem::path state_file)
    : drives_(std::move(drives)), state_file_(std::move(state_file)) {
  current_ = drives_.find('C') || drives_.drives().empty() ? 'C' : drives_.drives().front().letter;
}

Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;
Session::~Session() = default;

Session Session::start(DriveTable drives, const std::filesystem::path& host_cwd,
                       std::filesystem::path state_file) {
  Session s(std::move(drives), std::move(state_file));
  if (const auto location = s.drives_.locate(host_cwd)) {
    s.current_ = location->drive->letter;
    s.state_of(s.current_) = {shown_below(location->drive->host, location->relative),
                              location->relative};
  }
  if (!s.state_file_.empty()) s.save_new();
  return s;
}

void Session::keep_in(std::filesystem::path state_file) {
  state_file_ = std::move(state_file);
  try {
    save_new();
  } catch (const Error&) {
    state_file_.clear();
    throw;
  }
}

Session Session::join(DriveTable drives, std::filesystem::path state_file) {
  Session s(std::move(drives), std::move(state_file));
  s.load();
  return s;
}

Session::DriveState& Session::state_of(char drive) const {
  const char letter = upper(drive);
  return dirs_[static_cast<std::size_t>(is_letter(letter) ? letter - 'A' : 0)];
}

void Session::load() const {
  // O_NONBLOCK: a FIFO put in its place would block the open; it is refused below.
  File file(::open(state_file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat st {};
  if (!file.is_open() || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid()) {
    throw Error("The session state " + state_file_.native() + " cannot be read",
                Code::host_failure);
  }
  const std::string text = read_all(file);
  const auto fields = split_at_nul(text);
  if (fields.size() < 2 || fields[0] != header || fields[1].size() != 1 ||
      (fields.size() - 2) % 3 != 0) {
    throw Error("The session state " + state_file_.native() + " is damaged", Code::host_failure);
  }
  dirs_ = {};
  current_ = upper(fields[1][0]);
  for (std::size_t i = 2; i + 2 < fields.size(); i += 3) {
    if (fields[i].size() != 1) continue;
    state_of(fields[i][0]) = {std::string(fields[i + 2]), std::filesystem::path(fields[i + 1])};
  }
  seen_ = std::move(file);
  hold_directory(File(
      ::open(state_file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)));
}

void Session::hold_directory(File dir) const {
  struct stat held {};
  struct stat now {};
  if (!dir.is_open() || ::fstat(dir.fd(), &now) != 0) return;
  if (dir_held_.is_open() && ::fstat(dir_held_.fd(), &held) == 0 && same_file(held, now)) return;
  // Shared by every process of the session: a start that finds nobody holding it removes it.
  if (::flock(dir.fd(), LOCK_SH | LOCK_NB) == 0) dir_held_ = std::move(dir);
}

void Session::refresh() const {
  if (state_file_.empty()) return;
  struct stat now {};
  struct stat seen {};
  if (::stat(state_file_.c_str(), &now) != 0) {
    // Removed from outside (no change removes it, renames replace it whole): ours is the
    // latest state, and the programs started from now on must find it. Out of reach: keep
    // ours.
    if (errno == ENOENT) save_if_possible();
    return;
  }
  if (seen_.is_open() && ::fstat(seen_.fd(), &seen) == 0 && same_file(now, seen)) return;
  try {
    load();
  } catch (const Error&) {
    // A state we cannot read leaves ours as it is.
  }
}

void Session::save_if_possible() const {
  try {
    save();
  } catch (const Error&) {
    // Out of reach (its directory taken by someone else, the disk full): ours stays, and
    // the next change says why it cannot be kept.
  }
}

std::string Session::text() const {
  std::string text(header);
  text += '\0';
  text += current_;
  text += '\0';
  for (const auto& drive : drives_.drives()) {
    const DriveState& d = state_of(drive.letter);
    if (d.relative.empty()) continue;
    text += drive.letter;
    text += '\0';
    text += d.relative.native();
    text += '\0';
    text += d.shown;
    text += '\0';
  }
  return text;
}

void Session::save_new() const {
  File dir = open_private_directory(state_file_.parent_path());
  const std::string name = state_file_.filename().native();
  File file(
      ::openat(dir.fd(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.is_open()) {
    // Not new after all: replaced as any change is.
    if (errno == EEXIST) return save();
    throw Error(Code::access_denied);
  }
  try {
    file.write(text());
    File held(::openat(dir.fd(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    file.close();
    seen_ = std::move(held);
  } catch (const Error&) {
    ::unlinkat(dir.fd(), name.c_str(), 0);
    throw;
  }
  hold_directory(std::move(dir));
}

void Session::save() const {
  if (state_file_.empty()) return;
  const std::string text = this->text();
  File dir = open_private_directory(state_file_.parent_path());
  const std::string name = state_file_.filename().native();
  const std::string temporary = name + "." + std::to_string(::getpid()) + ".new";
  File file(::openat(dir.fd(), temporary.c_str(),
                     O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.is_open()) throw Error(Code::access_denied);
  try {
    file.write(text);
    // Held open for refresh(), so that the inode stays in use: a file that replaces it
    // then always has another. The writer's close is the one that reports.
    File held(::openat(dir.fd(), temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    file.close();
    if (::renameat(dir.fd(), temporary.c_str(), dir.fd(), name.c_str()) != 0) {
      throw Error(Code::access_denied);
    }
    seen_ = std::move(held);
  } catch (const Error&) {
    ::unlinkat(dir.fd(), temporary.c_str(), 0);
    throw;
  }
  hold_directory(std::move(dir));
}

char Session::current_drive() const {
  refresh();
  return current_;
}

std::string Session::current_directory(char drive) const {
  refresh();
  return state_of(drive).shown;
}

std::filesystem::path Session::current_host_directory(char drive) const {
  refresh();
  const Drive* d = drives_.find(drive);
  if (d == nullptr) return {};
  const auto& relative = state_of(drive).relative;
  return relative.empty() ? d->host : d->host / relative;
}

std::string Session::current_path() const {
  const char drive = current_drive();
  std::string path{drive, ':'};
  return path + state_of(drive).shown;
}

void Session::set_current_drive(char drive) {
  refresh();
  const Drive* d = drives_.find(drive);
  if (d == nullptr) throw Error(Code::invalid_drive);
  const char before = current_;
  if (d->letter == before) return;
  current_ = d->letter;
  try {
    save();
  } catch (const Error&) {
    current_ = before;
    throw;
  }
}

void Session::set_current_directory(char drive, const std::filesystem::path& relative) {
  refresh();
  const Drive* d = drives_.find(drive);
  if (d == nullptr) throw Error(Code::invalid_drive);
  DriveState& changed = state_of(d->letter);
  const DriveState before = changed;
  changed = {shown_below(d->host, relative), relative};
  if (changed == before) return;
  try {
    save();
  } catch (const Error&) {
    changed = before;
    throw;
  }
}

namespace {
std::optional<Session>& installed() {
  static std::optional<Session> s;
  return s;
}
}  // namespace

Session& session() {
  auto& s = installed();
  if (!s) {
    DriveTable drives = DriveTable::from_environment();
    if (const char* file = std::getenv("ZANTOR_SESSION"); file && *file) {
      try {
        s = Session::join(drives, file);
        return *s;
      } catch (const Error&) {
        // A session that is gone: this process keeps its own.
      }
    }
    std::error_code ec;
    s = Session::start(std::move(drives), std::filesystem::current_path(ec));
  }
  return *s;
}

void install_session(Session s) { installed() = std::move(s); }

void reset_session() {
  installed().reset();
  name_cache().clear();
}

}  // namespace dos
