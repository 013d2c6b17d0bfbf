#pragma once
// Copying a file's bytes into a new file, and moving an entry to another place, where
// the place may lie on another file system.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/dos/new_file.h"

namespace dos {

// How the bytes of a source are taken: all of them, or as text, up to its first Ctrl-Z.
enum class Bytes { all, up_to_ctrl_z };

// Hands the bytes of the regular host file `source` to `take`, a chunk at a time. Throws
// Error(Code::file_not_found) for a missing source, Error(Code::access_denied) for
// one that may not be read or is no regular file, and what `take` throws.
void read_bytes(const std::filesystem::path& source, Bytes bytes,
                const std::function<void(std::string_view)>& take);
// The same from a file already open for reading (open_readable), to its end.
void read_bytes(File& file, Bytes bytes, const std::function<void(std::string_view)>& take);

// Appends the bytes of the regular host file `source` to `target`. Throws
// Error(Code::file_not_found) for a missing source, Error(Code::access_denied) for
// one that may not be read or is no regular file, and what the writes throw.
void append_file(NewFile& target, const std::filesystem::path& source, Bytes bytes);

// The permission bits a copy of `source` is made with: its own, writable by its owner.
mode_t copy_mode(const std::filesystem::path& source);
mode_t copy_mode(const struct stat& source);  // the same, from its status

// Moves the host entry `from` to `to` (a symbolic link itself, never what it leads to).
// On one file system it is renamed; across file systems a file is copied (its bytes,
// permission bits and modification time) under a hidden name, made durable, `from`
// removed, and only then the copy renamed into place; a read-only `from`, or one that
// cannot be removed, leaves the copy deleted and any old target untouched:
// Error(Code::access_denied). Replace as for rename_entry. A directory moves only
// within its file system: Error(Code::access_denied) otherwise.
void move_entry(const std::filesystem::path& from, const std::filesystem::path& to,
                Replace replace);

}  // namespace dos
