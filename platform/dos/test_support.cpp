/*
 * Scoped changes to the environment and to files, helpers that turn a thrown Error into a string
 * to compare, and a fork harness whose child sends its result back over a pipe. What a process
 * cannot easily undo, such as dropped privileges, a seccomp filter or a new mount namespace,
 * belongs in a body run by that harness, so that it ends with the child. The fixture boots a
 * session on its own drives before each test and drops it afterwards.
 */
#include "platform/dos/test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "platform/dos/error.h"
#include "platform/dos/session.h"
#include "platform/dos/test_failing_calls.h"

namespace dos::test {
namespace {

constexpr uid_t nobody = 65534;

}  // namespace

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  // Copied before the variable changes, as the pointer from getenv may not outlive that. A
  // variable set to an empty string still counts as set and is put back as such.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    ::setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

TempFiles::TempFiles(const std::filesystem::path& dir, const std::vector<const char*>& names) {
  for (const char* name : names) {
    paths_.push_back(dir / name);
    write_file(paths_.back(), name);
  }
}

TempFiles::~TempFiles() {
  for (const auto& p : paths_) ::unlink(p.c_str());
}

std::string error_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "done";
}

std::string concerns_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.concerns();
  }
  return "done";
}

void fail_every_close(int error) { fail_calls(SYS_close, error, Descriptors::above_standard); }

bool mount_small_tmpfs(const std::filesystem::path& directory, std::size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  // The mounts are made private before the new one is added, or it could spread to the namespace
  // this process came from.
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool mount_without_user_attributes(const std::filesystem::path& directory) {
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("ramfs", directory.c_str(), "ramfs", 0, "mode=0777") == 0;
}

namespace {

std::string run_forked(const std::function<std::string()>& body, bool drop_privileges) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "pipe failed";
  // Text still buffered would be copied into the child and could be written twice.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    std::string result;
    // The user id goes last: without root, the groups could no longer be changed.
    if (drop_privileges && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
      result = "cannot drop privileges";
    } else {
      try {
        result = body();
      } catch (const std::exception& e) {
        result = std::string("exception: ") + e.what();
      }
    }
    const char* p = result.data();
    std::size_t left = result.size();
    while (left > 0) {
      const ssize_t n = ::write(pipe_fds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string result;
  char chunk[4096];
  ssize_t n;
  // Read to the end before waiting: a child whose result overfills the pipe blocks until it is
  // read, so waiting first would hang both.
  while ((n = ::read(pipe_fds[0], chunk, sizeof chunk)) > 0) {
    result.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child ended abnormally";
  return result;
}

}  // namespace

std::string in_child(const std::function<std::string()>& body) { return run_forked(body, false); }

std::string as_unprivileged(const std::function<std::string()>& body) {
  return run_forked(body, true);
}

void DosTest::SetUp() { reboot_with_drives(drives_.table()); }

void DosTest::reboot_with_drives(const std::string& drives) {
  // The old session goes before its variables change, and the old drive variable is restored
  // before the new one is set, so that what gets saved is the value from outside the test.
  booted_ = BootedSession();
  drives_env_.reset();
  drives_env_.emplace("ZANTOR_DRIVES", drives);
  ::unsetenv("ZANTOR_SESSION");
  booted_ = boot({}, false);
}

void DosTest::TearDown() { booted_ = BootedSession(); }

}  // namespace dos::test
