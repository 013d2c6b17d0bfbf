#pragma once
// The lock that lets one session at a time use a drive C:.

#include <filesystem>

#include "platform/dos/drives.h"
#include "platform/dos/file.h"

namespace dos {

// One session per drive C:: an exclusive lock on a file of mode 0600 with a hidden name in
// the drive's root, made without following a link, which only the drive's owner (and whoever
// may write to the drive) can open. The session that holds it notes so in its private
// directory.
//
// Takes it for the session whose directory is `session_dir`. A drive C: this user may not
// write gives no lock (a closed File): no command file of it could be written either, nor
// a missing lock file made. When another session holds it, throws Error naming the drive,
// unless that is the session in `given_dir`: the one whose state a program of it was given
// but could not read, which goes on in a session of its own under that lock. A lock file
// that is not a regular file or has more than one link, and on a drive this user may
// write one that cannot be opened or is another user's, is an Error naming the drive, the
// file and what to do: nothing is changed through it.
File lock_drive_c(const Drive& c, const std::filesystem::path& session_dir,
                  const std::filesystem::path& given_dir);

}  // namespace dos
