#include "platform/dos/boot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/dos/cp437_text.h"
#include "platform/dos/drive_c_lock.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/session.h"
#include "platform/dos/session_files.h"
#include "platform/dos/session_notes.h"

namespace dos {
namespace {

// The session this process created, while it is held: released before the process ends
// by a signal, which runs no destructor.
BootedSession* owner = nullptr;

// The default drive C: is private to its owner: made so, and made so again when opened up.
// A link put there is the user's own, and left alone.
void make_private(const std::filesystem::path& drive) {
  std::error_code ec;
  std::filesystem::create_directories(drive.parent_path(), ec);
  ::mkdir(drive.c_str(), 0700);
  const File dir(::open(drive.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (dir.is_open() && ::fstat(dir.fd(), &st) == 0 && st.st_uid == ::geteuid() &&
      (st.st_mode & 077) != 0) {
    ::fchmod(dir.fd(), st.st_mode & 07700);
  }
}

// The line on stderr, and added to `said` in code page 437 (a CR between lines).
void say(std::string line, const std::vector<std::string>& names, std::string& said) {
  for (const auto& name : names) line += " " + name;
  std::fprintf(stderr, "%s\n", line.c_str());
  if (!said.empty()) said += '\r';
  said += utf8_to_cp437(line);
}

// One line for each kind of change the lay-out made; all of them.
std::string say_laid_out(const std::filesystem::path& drive, const std::filesystem::path& programs,
                         const LaidOut& changes) {
  std::string said;
  if (!changes.made.empty()) {
    say("Drive C: laid out in " + drive.native() + ":", changes.made, said);
  }
  if (!changes.repointed.empty()) {
    say("Drive C: links pointed at the programs in " + programs.native() + ":", changes.repointed,
        said);
  }
  if (changes.record_error) {
    say("Drive C: the record of its links in " + drive.native() +
            " could not be written: " + *changes.record_error,
        {}, said);
  }
  return said;
}

}  // namespace

BootedSession::BootedSession(BootedSession&& other) noexcept
    : unshared_(std::exchange(other.unshared_, false)),
      dir_(std::move(other.dir_)),
      drive_lock_(std::move(other.drive_lock_)),
      removed_at_signal_(std::move(other.removed_at_signal_)) {
  if (owner == &other) owner = this;
}

BootedSession& BootedSession::operator=(BootedSession&& other) noexcept {
  if (this != &other) {
    release();
    unshared_ = std::exchange(other.unshared_, false);
    dir_ = std::move(other.dir_);
    drive_lock_ = std::move(other.drive_lock_);
    removed_at_signal_ = std::move(other.removed_at_signal_);
    if (owner == &other) owner = this;
  }
  return *this;
}

BootedSession::~BootedSession() { release(); }

void BootedSession::release() {
  if (owner == this) owner = nullptr;
  unshared_ = false;
  removed_at_signal_ = SessionRemovedAtSignal();
  if (created()) {
    const char* exported = std::getenv("ZANTOR_SESSION");
    if (exported && std::filesystem::path(exported).parent_path() == dir_.path()) {
      ::unsetenv("ZANTOR_SESSION");
      reset_session();
    }
    dir_.remove();
  }
  drive_lock_ = File();
}

BootedSession boot(const DriveLayout& drive_c, bool lock_drive_c, SessionStart start) {
  DriveTable drives = DriveTable::from_environment();
  // The session a program was given but cannot join (gone, damaged, not a regular file).
  std::filesystem::path given_dir;
  if (const char* file = std::getenv("ZANTOR_SESSION"); file && *file) {
    try {
      install_session(Session::join(drives, file));
      return {};
    } catch (const Error&) {
      given_dir = std::filesystem::path(file).parent_path();
    }
  }
  if (!drive_c.comspec.empty() && std::getenv("COMSPEC") == nullptr) {
    ::setenv("COMSPEC", drive_c.comspec.c_str(), 1);
  }
  const Drive* c = drives.find('C');
  const bool default_c = c && c->host == DriveTable::default_drive_c();
  if (default_c) make_private(c->host);
  BootedSession booted;
  const bool locking = lock_drive_c && c;
  if (locking || start == SessionStart::at_once) {
    remove_stale_session_directories();
    booted.dir_ = SessionDirectory::make();
  }
  if (locking) booted.drive_lock_ = dos::lock_drive_c(*c, booted.dir_.path(), given_dir);
  // Laid out under the lock: a start refused it changes nothing on the drive.
  std::string laid_out;
  if (default_c) {
    const std::filesystem::path programs = programs_directory(drive_c);
    laid_out = say_laid_out(c->host, programs, lay_out_drive(c->host, drive_c, programs));
  }
  owner = &booted;
  std::error_code ec;
  install_session(Session::start(std::move(drives), std::filesystem::current_path(ec)));
  booted.unshared_ = true;
  // The lines are left in the session for the first menu, which is a child.
  if (booted.created() || !laid_out.empty()) booted.share();
  if (!laid_out.empty()) leave_report(laid_out);
  return booted;
}

void BootedSession::share() {
  if (!unshared_) return;
  if (!created()) {
    remove_stale_session_directories();
    dir_ = SessionDirectory::make();
  }
  removed_at_signal_ = SessionRemovedAtSignal(dir_.path());
  const std::filesystem::path state_file = dir_.path() / session_files::state;
  session().keep_in(state_file);
  ::setenv("ZANTOR_SESSION", state_file.c_str(), 1);
  unshared_ = false;
}

void share_session() {
  if (owner) owner->share();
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
