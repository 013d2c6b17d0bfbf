#pragma once
// The private directory of a session this process created, locked while it lives.

#include <filesystem>

#include "platform/dos/file.h"

namespace dos {

// The private directory of a session this process created: "zantor-session-XXXXXX" (mode
// 0700) under $XDG_RUNTIME_DIR, else $TMPDIR or /tmp. It is locked (shared with the other
// processes of the session) for as long as this lives, so that a directory nobody holds is
// known to be stale (its session ended without removing it), whatever process ids say.
// Removed when this goes: the files a session makes there (session_files.h), then the
// directory when nothing else is left in it.
class SessionDirectory {
 public:
  // Throws Error when none can be made.
  static SessionDirectory make();

  SessionDirectory() = default;
  SessionDirectory(SessionDirectory&& other) noexcept;
  SessionDirectory& operator=(SessionDirectory&& other) noexcept;
  SessionDirectory(const SessionDirectory&) = delete;
  SessionDirectory& operator=(const SessionDirectory&) = delete;
  ~SessionDirectory();

  const std::filesystem::path& path() const { return path_; }
  void remove();

 private:
  SessionDirectory(std::filesystem::path path, File lock);

  std::filesystem::path path_;
  File lock_;
};

// Removes the session directories of this user that no session holds, as the one that
// made each would have: only the files a session makes, and a directory only when nothing
// else is in it.
void remove_stale_session_directories();

}  // namespace dos
