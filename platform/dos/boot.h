#pragma once
// The start of a program on the DOS platform: the session joined or made, drive C: laid out
// and locked, and the end of the process by a signal that releases the session first.

#include <filesystem>

#include "platform/dos/drive_layout.h"
#include "platform/dos/file.h"
#include "platform/dos/session_directory.h"
#include "platform/dos/session_removed_at_signal.h"

namespace dos {

// Ends the process by `signal` as though it had come now and not been caught: the session
// this process created is released first (its state file and private directory removed,
// the lock given up), then the signal is raised under the handling in force (a program's
// own, such as the one that puts the terminal back), and failing that under the default.
[[noreturn]] void end_process_by_signal(int signal);

// When a new session is put on disk: at its start, or only once a child of this process is
// about to start (share_session()), as one command run alone needs no file (the child is
// the first that can join it).
enum class SessionStart { at_once, when_shared };

// The session this process booted. When this process created the session it owns the
// state file and its private directory (removed when this goes, and at an ending SIGTERM or
// SIGHUP) and, when asked, the lock on drive C:; a joined session owns nothing.
class BootedSession {
 public:
  BootedSession() = default;
  BootedSession(BootedSession&& other) noexcept;
  BootedSession& operator=(BootedSession&& other) noexcept;
  BootedSession(const BootedSession&) = delete;
  BootedSession& operator=(const BootedSession&) = delete;
  ~BootedSession();

  bool created() const { return !dir_.path().empty(); }
  bool locked() const { return drive_lock_.is_open(); }

 private:
  friend BootedSession boot(const DriveLayout& drive_c, bool lock_drive_c, SessionStart start);
  friend void share_session();
  friend void end_process_by_signal(int signal);

  void share();
  void release();
  bool unshared_ = false;  // a new session still this process's alone
  SessionDirectory dir_;
  File drive_lock_;
  SessionRemovedAtSignal removed_at_signal_;
};

// Joins ZANTOR_SESSION when it names a session of this user; else starts a new session:
// the private directories of sessions that ended without removing them removed, its state
// file in a private directory of its own, ZANTOR_SESSION exported, COMSPEC set to
// `drive_c`'s when unset, and, when drive C: is the default directory, that directory made
// private to its owner and `drive_c` laid out there: its missing entries made and its
// recorded links that went astray pointed at the programs of this process (one line on
// stderr for each, and the lines left in the new session as its report, for the first
// menu to show). With `lock_drive_c` a new session takes drive C:'s lock (lock_drive_c());
// when another session holds it, throws Error naming the drive. With
// SessionStart::when_shared (and no lock of drive C: asked, no lay-out to report) the new
// session is this process's alone until share_session(): no file is made for it, and
// no stale directory looked for, before then.
BootedSession boot(const DriveLayout& drive_c, bool lock_drive_c,
                   SessionStart start = SessionStart::at_once);

// Before this process starts a child: a new session booted SessionStart::when_shared and
// not yet shared is put on disk (the stale directories removed, its private directory
// made, its state written there, ZANTOR_SESSION exported), so that the child joins it.
// Nothing for any other session. Throws Error when its directory cannot be made.
void share_session();

}  // namespace dos
