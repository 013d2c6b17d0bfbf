#pragma once
// The one DOS session: the current drive and directories, shared through a state file.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos/drives.h"
#include "platform/dos/file.h"

namespace dos {

// The one DOS session: the current drive and the current directory of every drive, kept
// for the whole system. Shared with the programs started from it through a state file
// named by ZANTOR_SESSION: every change replaces the file whole (written beside it, then
// renamed over it), and a command that leaves the state as it was writes nothing (on a
// disk, each replaced file costs its blocks' release); every read looks whether another process
// replaced it since. A state file removed from outside is written again, from the state last seen,
// at the next read; its private directory too, made again by this process. Only a regular file of
// this user is read, and only into a directory of this user's that nobody else may enter is one
// written.
class Session {
 public:
  // A new session: the current drive is the one holding `host_cwd` (the longest match)
  // with that directory as its current directory, else C: at its root; every other
  // drive at its root. With a `state_file`, the state is written there at once.
  static Session start(DriveTable drives, const std::filesystem::path& host_cwd,
                       std::filesystem::path state_file = {});
  // Joins the session whose state is in `state_file`; throws Error when it cannot be read.
  static Session join(DriveTable drives, std::filesystem::path state_file);

  Session(Session&&) noexcept;
  Session& operator=(Session&&) noexcept;
  ~Session();

  // A session kept by this process alone until now is from now on kept in `state_file`,
  // a new file written at once (shared with the programs it starts).
  void keep_in(std::filesystem::path state_file);

  const DriveTable& drives() const { return drives_; }
  const std::filesystem::path& state_file() const { return state_file_; }

  char current_drive() const;                       // 'C'
  std::string current_directory(char drive) const;  // "\\MENU" or "\\"
  std::filesystem::path current_host_directory(char drive) const;
  std::string current_path() const;  // "C:\\MENU" of the current drive

  void set_current_drive(char drive);  // throws Error(Code::invalid_drive)
  // Makes `relative`, a directory below the host directory of `drive`, that drive's
  // current directory (CD resolves it: change_directory()). Throws
  // Error(Code::invalid_drive) for a drive not in the table.
  void set_current_directory(char drive, const std::filesystem::path& relative);

 private:
  struct DriveState {
    std::string shown = "\\";        // "\\MENU"
    std::filesystem::path relative;  // below the drive's host directory
    friend bool operator==(const DriveState&, const DriveState&) = default;
  };
  Session(DriveTable drives, std::filesystem::path state_file);
  DriveState& state_of(char drive) const;
  void refresh() const;
  void load() const;
  // The state as the file holds it.
  std::string text() const;
  void save() const;
  // The first state of a new session, in its own new file: nobody can read it before it
  // is named to them, so it is written in place, no file replaced.
  void save_new() const;
  void save_if_possible() const;
  // Holds a shared lock on the session's private directory `dir` (the one now named so).
  void hold_directory(File dir) const;

  DriveTable drives_;
  std::filesystem::path state_file_;
  mutable char current_ = 'C';
  mutable std::array<DriveState, 26> dirs_{};
  // The state file as last read or written, held open so that its inode stays in use:
  // a replaced file then always has another inode.
  mutable File seen_;
  // The private directory, locked while a process of the session lives: one that nobody
  // holds is left from a session that ended without removing it.
  mutable File dir_held_;
};

// The process's one session: the one boot() made or joined; before that, the one named
// by ZANTOR_SESSION, else a session of this process alone started from the working
// directory.
Session& session();

// Makes `s` the process's session (boot does this); reset_session() forgets it.
void install_session(Session s);
void reset_session();

}  // namespace dos
