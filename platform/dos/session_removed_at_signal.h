#pragma once
// The private directory of the session this process created, removed by an ending signal.

#include <signal.h>

#include <array>
#include <filesystem>

namespace dos {

// While it lives, a SIGTERM or SIGHUP (those not ignored) that ends the process removes the
// private directory of the session it created first; the signal then ends the process as
// it would have. A program's own handler for an ending signal calls
// remove_session_directory_at_signal() itself.
class SessionRemovedAtSignal {
 public:
  SessionRemovedAtSignal() = default;
  explicit SessionRemovedAtSignal(const std::filesystem::path& dir);
  SessionRemovedAtSignal(SessionRemovedAtSignal&& other) noexcept;
  SessionRemovedAtSignal& operator=(SessionRemovedAtSignal&& other) noexcept;
  SessionRemovedAtSignal(const SessionRemovedAtSignal&) = delete;
  SessionRemovedAtSignal& operator=(const SessionRemovedAtSignal&) = delete;
  ~SessionRemovedAtSignal();

 private:
  void put_back();

  static constexpr std::array<int, 2> signals_ = {SIGTERM, SIGHUP};
  bool armed_ = false;
  std::array<bool, 2> installed_{};
  std::array<struct sigaction, 2> saved_{};
};

// Removes the directory of the live SessionRemovedAtSignal as SessionDirectory does (the
// session's files, then the directory when nothing else is in it), with only
// async-signal-safe calls: for a handler of a signal that ends the process, which runs no
// destructor. Nothing when there is none.
void remove_session_directory_at_signal() noexcept;

}  // namespace dos
