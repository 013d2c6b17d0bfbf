#pragma once
// A file written beside the entry it is to take the place of, and renamed over it only
// once it is whole: nothing is ever written through a symbolic link or into a file that
// is already there, and a file left unfinished is removed.

#include <sys/types.h>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/dos/temporaries_at_signal.h"

namespace dos {

// Whether the entry a new file is renamed to may be replaced.
enum class Replace { no, yes };

// The temporary's name: ".zantor-" and 16 hexadecimal digits. Its writer holds an
// exclusive flock() on it for as long as it is written; one that nobody holds is left
// over from a process that ended without removing it.
bool is_temporary_name(std::string_view name);
// Removes the temporary `name` of the open directory `dir` when it was left over: a
// regular file of this user with one link, on which an exclusive lock can be had at once.
// Whether it was removed.
bool remove_left_over(int dir, const std::string& name);

class NewFile {
 public:
  // A new temporary file in the directory of `target` (a host path), with the permission
  // bits `mode` (the umask applies). Throws Error(Code::access_denied) when it cannot
  // be made there, Error(Code::disk_full) when the disk has no room for it.
  NewFile(const std::filesystem::path& target, mode_t mode);
  // The same in an open directory (shared with others), `target` a name in it.
  NewFile(std::shared_ptr<const File> directory, std::string target, mode_t mode);
  ~NewFile();  // removes the temporary unless it was placed
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // All of `bytes`; throws Error(Code::disk_full) or Error(Code::access_denied).
  void write(std::string_view bytes);
  // The modification time the file gets when it is made durable (else the time of writing).
  void keep_modified(const struct timespec& time);
  std::size_t bytes_written() const { return written_; }
  const std::string& target() const { return target_; }
  int directory() const { return directory_->fd(); }

  // make_durable(), then place(replace): the one step a single file needs.
  void commit(Replace replace);
  // Its data on the disk (fdatasync), the modification time kept set. On failure the
  // temporary goes: Error(Code::disk_full) or Error(Code::access_denied).
  void make_durable();
  // For one of many synced at once: the writing is over, so its modification time is set
  // and the writing of its data to the disk begins, without waiting for it (safe in any
  // thread).
  void start_writeback() noexcept;
  // Then its data on the disk, without removing the temporary on failure (safe in any
  // thread): 0, or the errno of the failure.
  int sync_data() noexcept;
  // Whether it could take the target's place, as place() would judge it now (the same
  // errors), without changing anything.
  void check_place(Replace replace) const;
  // Renames it to the target, then closes it. With Replace::yes whatever entry has that
  // name goes (a symbolic link itself, never what it leads to), but a read-only file
  // stays: Error(Code::access_denied); with Replace::no an entry that is there is left
  // alone: Error(Code::file_exists). A directory there: Error(Code::access_denied).
  // On any failure the temporary goes.
  void place(Replace replace);
  // As place(Replace::no), but an entry in the way is reported as the errno EEXIST
  // (the temporary kept, to be placed again) rather than thrown.
  int place_if_free();
  // As place(), but a rename that fails leaves the temporary as it was, so that its data
  // can still be read back: 0, or the errno of the failure.
  int try_place(Replace replace);
  // The temporary opened anew, for reading what was written to it.
  File open_for_reading_back() const;
  // Removes the temporary now.
  void discard() noexcept;

 private:
  void create(mode_t mode);
  void placed();

  std::shared_ptr<const File> directory_;
  File file_;
  std::string temporary_;
  std::string target_;
  TemporaryAtSignal at_signal_;
  std::size_t written_ = 0;
  struct timespec modified_ {};
  bool keep_time_ = false;
};

// Renames a host entry (a symbolic link itself, never what it leads to). With Replace::no
// an entry already there is left alone, and with Replace::yes a read-only file
// (Error(Code::access_denied)): Error(Code::file_exists); that check and the
// rename are one step. Returns false, changing nothing, when the two lie on different file
// systems; other failures throw Error(Code::access_denied).
bool rename_entry(const std::filesystem::path& from, const std::filesystem::path& to,
                  Replace replace);

// Whether two host paths name one file (device and inode): `target` as it is, a symbolic
// link not followed, `source` followed. False when either is missing.
bool same_file(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace dos
