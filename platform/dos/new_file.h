#pragma once
// A file written beside the entry it is to take the place of, and renamed over it only
// once it is whole: nothing is ever written through a symbolic link or into a file that
// is already there, and a file left unfinished is removed.

#include <sys/types.h>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos/text_file.h"

namespace dos {

// Whether the entry a new file is renamed to may be replaced.
enum class Replace { no, yes };

class NewFile {
 public:
  // A new temporary file in the directory of `target` (a host path), with the permission
  // bits `mode` (the umask applies). Throws Error(message::access_denied) when it cannot
  // be made there, Error(message::disk_full) when the disk has no room for it.
  NewFile(const std::filesystem::path& target, mode_t mode);
  ~NewFile();  // removes the temporary unless it was committed
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // All of `bytes`; throws Error(message::disk_full) or Error(message::access_denied).
  void write(std::string_view bytes);
  // The modification time the file gets when it is committed (else the time of writing).
  void keep_modified(const struct timespec& time);
  // Writes it out to the disk, closes it and renames it to the target. With Replace::yes
  // whatever entry has that name goes (a symbolic link itself, never what it leads to),
  // but a read-only file stays: Error(message::access_denied); with Replace::no an entry that is
  // there is left alone: Error(message::file_exists). A directory there:
  // Error(message::access_denied). On any failure the temporary goes.
  void commit(Replace replace);

 private:
  void remove_temporary() noexcept;

  File directory_;
  File file_;
  std::string temporary_;
  std::string target_;
  struct timespec modified_ {};
  bool keep_time_ = false;
};

// Renames a host entry (a symbolic link itself, never what it leads to). With Replace::no
// an entry already there is left alone, and with Replace::yes a read-only file
// (Error(message::access_denied)): Error(message::file_exists); that check and the
// rename are one step. Returns false, changing nothing, when the two lie on different file
// systems; other failures throw Error(message::access_denied).
bool rename_entry(const std::filesystem::path& from, const std::filesystem::path& to,
                  Replace replace);

// Whether two host paths name one file (device and inode): `target` as it is, a symbolic
// link not followed, `source` followed. False when either is missing.
bool same_file(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace dos
