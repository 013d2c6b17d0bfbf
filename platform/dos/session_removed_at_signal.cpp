#include "platform/dos/session_removed_at_signal.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <climits>
#include <csignal>
#include <cstring>

#include "platform/dos/session_files.h"

namespace dos {
namespace {

// What the handler removes: a copy it can read without allocating.
struct AtSignal {
  char dir[PATH_MAX] = {};
  volatile std::sig_atomic_t set = 0;
};
AtSignal at_signal;

extern "C" void remove_and_end(int signal) {
  remove_session_directory_at_signal();
  // The handler was reset on entry (SA_RESETHAND): the signal now ends the process.
  ::raise(signal);
}

}  // namespace

SessionRemovedAtSignal::SessionRemovedAtSignal(const std::filesystem::path& dir) {
  if (dir.native().size() >= sizeof at_signal.dir) return;
  std::memcpy(at_signal.dir, dir.c_str(), dir.native().size() + 1);
  at_signal.set = 1;
  armed_ = true;
  struct sigaction removing {};
  removing.sa_handler = remove_and_end;
  removing.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&removing.sa_mask);
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    ::sigaction(signals_[i], nullptr, &saved_[i]);
    // An ignored signal stays ignored (nohup): it ends nothing.
    installed_[i] = saved_[i].sa_handler != SIG_IGN;
    if (installed_[i]) ::sigaction(signals_[i], &removing, nullptr);
  }
}

SessionRemovedAtSignal::SessionRemovedAtSignal(SessionRemovedAtSignal&& other) noexcept
    : armed_(other.armed_), installed_(other.installed_), saved_(other.saved_) {
  other.armed_ = false;
  other.installed_ = {};
}

SessionRemovedAtSignal& SessionRemovedAtSignal::operator=(SessionRemovedAtSignal&& other) noexcept {
  if (this != &other) {
    put_back();
    armed_ = other.armed_;
    installed_ = other.installed_;
    saved_ = other.saved_;
    other.armed_ = false;
    other.installed_ = {};
  }
  return *this;
}

SessionRemovedAtSignal::~SessionRemovedAtSignal() { put_back(); }

void SessionRemovedAtSignal::put_back() {
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    if (installed_[i]) ::sigaction(signals_[i], &saved_[i], nullptr);
    installed_[i] = false;
  }
  if (armed_) at_signal.set = 0;
  armed_ = false;
}

void remove_session_directory_at_signal() noexcept {
  if (!at_signal.set) return;
  at_signal.set = 0;
  const int dir = ::open(at_signal.dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir >= 0) {
    // The session's few files (and nothing else put there); read again after each pass
    // that removed some, as removing entries while reading may skip others.
    alignas(dirent64) char entries[4096];
    for (bool removed = true; removed;) {
      removed = false;
      ::lseek(dir, 0, SEEK_SET);
      for (ssize_t n; (n = ::getdents64(dir, entries, sizeof entries)) > 0;) {
        for (ssize_t at = 0; at < n;) {
          const auto* e = reinterpret_cast<const dirent64*>(entries + at);
          at += e->d_reclen;
          if (!session_files::is_session_file(e->d_name)) continue;
          removed = ::unlinkat(dir, e->d_name, 0) == 0 || removed;
        }
      }
    }
    ::close(dir);
  }
  ::rmdir(at_signal.dir);
}

}  // namespace dos
