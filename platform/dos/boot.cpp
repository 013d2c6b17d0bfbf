#include "platform/dos/boot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/dos_name.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/session.h"
#include "platform/dos/text_file.h"

namespace dos {
namespace {

struct LayoutLink {
  const char* dos_name;
  const char* host_name;
  const char* program;
};
constexpr LayoutLink layout_links[] = {
    {"COMMAND.COM", "COMMAND.COM", "command"},
    {"MENU\\KORVELIN.EXE", "MENU/KORVELIN.EXE", "korvelin"},
    {"MENU\\VIRK3.EXE", "MENU/VIRK3.EXE", "virk3"},
};
constexpr const char* command_file_dos = "MENU\\COMMAND.DAT";
constexpr const char* command_file_host = "MENU/COMMAND.DAT";
constexpr std::size_t exit_line_length = 255;

// The session this process created, while it is held: released before the process ends
// by a signal, which runs no destructor.
BootedSession* owner = nullptr;

enum class Entry { present, missing, dangling };

Entry entry_state(const std::filesystem::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return Entry::missing;
  return ::stat(p.c_str(), &st) == 0 ? Entry::present : Entry::dangling;
}

// The host entry of a layout path below the drive: in each directory the entry of that
// name, else one whose name differs in case only (a DOS name is the same in any case, and
// the menu makes the command file as "command.dat"); the name as laid out where neither is.
std::filesystem::path entry_of(const std::filesystem::path& drive,
                               const std::filesystem::path& below) {
  std::filesystem::path at = drive;
  for (const auto& part : below) {
    std::filesystem::path next = at / part;
    if (const auto names = read_host_directory(at); names && entry_state(next) == Entry::missing) {
      for (const auto name : names->names()) {
        if (equal_ignoring_case(name, part.native())) next = at / name;
      }
    }
    at = std::move(next);
  }
  return at;
}

bool make_entry_room(const std::filesystem::path& p) {
  switch (entry_state(p)) {
    case Entry::present: return false;
    case Entry::dangling: return ::unlink(p.c_str()) == 0;
    case Entry::missing: return true;
  }
  return false;
}

bool write_exit_line(const std::filesystem::path& p) {
  File file(::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.is_open()) return false;
  file.write(std::string(exit_line_length, '\0'));
  file.close();
  return true;
}

std::filesystem::path runtime_base() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* dir = std::getenv(variable);
    if (dir && *dir == '/' && host_is_directory(dir) && ::access(dir, W_OK | X_OK) == 0) return dir;
  }
  return "/tmp";
}

std::filesystem::path make_private_directory() {
  std::string name = (runtime_base() / "zantor-XXXXXX").native();
  if (::mkdtemp(name.data()) == nullptr) {
    throw Error("Cannot make the session directory in " + runtime_base().native());
  }
  return name;
}

// Takes the session's lock on drive C:; -1 when the drive's directory cannot be opened.
int lock_drive(const Drive& c) {
  const int fd = ::open(c.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    throw Error("Drive C: (" + c.host.native() + ") is in use by another session");
  }
  return fd;
}

void say_laid_out(const std::filesystem::path& drive, const std::vector<std::string>& made) {
  std::string line = "Drive C: laid out in " + drive.native() + ":";
  for (const auto& name : made) line += " " + name;
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

std::vector<std::string> lay_out_drive_c(const std::filesystem::path& drive,
                                         const std::filesystem::path& programs) {
  std::error_code ec;
  std::filesystem::create_directories(entry_of(drive, "MENU"), ec);
  std::vector<std::string> made;
  for (const auto& link : layout_links) {
    const std::filesystem::path entry = entry_of(drive, link.host_name);
    const std::filesystem::path target = programs / link.program;
    if (entry_state(target) != Entry::present || !make_entry_room(entry)) continue;
    if (::symlink(target.c_str(), entry.c_str()) == 0) made.emplace_back(link.dos_name);
  }
  const std::filesystem::path command_file = entry_of(drive, command_file_host);
  if (make_entry_room(command_file) && write_exit_line(command_file)) {
    made.emplace_back(command_file_dos);
  }
  return made;
}

std::filesystem::path programs_directory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path beside = self.parent_path();
  if (entry_state(beside / "command") == Entry::present) return beside;
  const std::filesystem::path installed = (beside / "../libexec/zantor").lexically_normal();
  return host_is_directory(installed) ? installed : beside;
}

BootedSession::BootedSession(BootedSession&& other) noexcept
    : state_dir_(std::move(other.state_dir_)), lock_fd_(other.lock_fd_) {
  other.state_dir_.clear();
  other.lock_fd_ = -1;
  if (owner == &other) owner = this;
}

BootedSession& BootedSession::operator=(BootedSession&& other) noexcept {
  if (this != &other) {
    release();
    state_dir_ = std::move(other.state_dir_);
    lock_fd_ = other.lock_fd_;
    other.state_dir_.clear();
    other.lock_fd_ = -1;
    if (owner == &other) owner = this;
  }
  return *this;
}

BootedSession::~BootedSession() { release(); }

void BootedSession::release() {
  if (owner == this) owner = nullptr;
  if (!state_dir_.empty()) {
    const char* exported = std::getenv("ZANTOR_SESSION");
    if (exported && std::filesystem::path(exported).parent_path() == state_dir_) {
      ::unsetenv("ZANTOR_SESSION");
      reset_session();
    }
    std::error_code ec;
    std::filesystem::remove_all(state_dir_, ec);
    state_dir_.clear();
  }
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
}

BootedSession boot(bool lock_drive_c) {
  DriveTable drives = DriveTable::from_environment();
  if (const char* file = std::getenv("ZANTOR_SESSION"); file && *file) {
    try {
      install_session(Session::join(drives, file));
      return {};
    } catch (const Error&) {
      // Not a live session of ours: start a new one.
    }
  }
  if (std::getenv("COMSPEC") == nullptr) ::setenv("COMSPEC", "C:\\COMMAND.COM", 1);
  const Drive* c = drives.find('C');
  if (c && c->host == DriveTable::default_drive_c()) {
    const auto made = lay_out_drive_c(c->host, programs_directory());
    if (!made.empty()) say_laid_out(c->host, made);
  }
  BootedSession booted;
  if (lock_drive_c && c) booted.lock_fd_ = lock_drive(*c);
  booted.state_dir_ = make_private_directory();
  owner = &booted;
  const std::filesystem::path state_file = booted.state_dir_ / "session";
  std::error_code ec;
  install_session(Session::start(std::move(drives), std::filesystem::current_path(ec), state_file));
  ::setenv("ZANTOR_SESSION", state_file.c_str(), 1);
  return booted;
}

void end_process_by_signal(int signal) {
  if (owner) owner->release();
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal);
  std::signal(signal, SIG_DFL);
  ::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace dos
