#include "platform/dos/boot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/session.h"

namespace dos {
namespace {

// The session this process created, while it is held: released before the process ends
// by a signal, which runs no destructor.
BootedSession* owner = nullptr;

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

void say(std::string line, const std::vector<std::string>& names) {
  for (const auto& name : names) line += " " + name;
  std::fprintf(stderr, "%s\n", line.c_str());
}

// One line for each kind of change the lay-out made.
void say_laid_out(const std::filesystem::path& drive, const std::filesystem::path& programs,
                  const LaidOut& changes) {
  if (!changes.made.empty()) say("Drive C: laid out in " + drive.native() + ":", changes.made);
  if (!changes.repointed.empty()) {
    say("Drive C: links pointed at the programs in " + programs.native() + ":", changes.repointed);
  }
  if (!changes.record_error.empty()) {
    say("Drive C: the record of its links in " + drive.native() +
            " could not be written: " + changes.record_error,
        {});
  }
}

}  // namespace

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

BootedSession boot(const DriveLayout& drive_c, bool lock_drive_c) {
  DriveTable drives = DriveTable::from_environment();
  if (const char* file = std::getenv("ZANTOR_SESSION"); file && *file) {
    try {
      install_session(Session::join(drives, file));
      return {};
    } catch (const Error&) {
      // Not a live session of ours: start a new one.
    }
  }
  if (!drive_c.comspec.empty() && std::getenv("COMSPEC") == nullptr) {
    ::setenv("COMSPEC", drive_c.comspec.c_str(), 1);
  }
  const Drive* c = drives.find('C');
  if (c && c->host == DriveTable::default_drive_c()) {
    const std::filesystem::path programs = programs_directory(drive_c);
    say_laid_out(c->host, programs, lay_out_drive(c->host, drive_c, programs));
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
