#pragma once
// Many new files made durable together: written one after another, synced a batch at a
// time, then renamed into place, then each directory synced once.

#include <sys/types.h>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/directory_index.h"
#include "platform/dos/error.h"
#include "platform/dos/new_file.h"
#include "platform/dos/sync_pool.h"

namespace dos {

// A batch holds at most `most_files` whole files or `most_bytes` bytes, their
// descriptors (and locks) open, before it makes their data durable all at once, in a few
// threads kept for the next batches: first the writing of every file to the disk is
// begun, then each is synced (fdatasync), so that the disk writes them together and many
// syncs wait on one flush. Then they are renamed into place in order and closed. No file
// is made while a batch is synced: new files made in a directory while others are synced
// cost the file system far more. After a crash each target is either its old content or
// its complete new one. finish() places the rest and syncs each target directory once.
class WriteBatch {
 public:
  static constexpr std::size_t most_files = 256;
  static constexpr std::size_t most_bytes = std::size_t{64} << 20;

  // `done(tag, failure)` is called for each file once it is placed (failure null) or
  // failed; files discarded are not reported.
  using Done = std::function<void(std::size_t tag, const Error* failure)>;
  explicit WriteBatch(Done done);
  ~WriteBatch();  // the temporaries not placed are removed
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  // A new file for the host path `target`, to be written and then given to end() or
  // abandon(). Throws as NewFile does.
  NewFile& begin(const std::filesystem::path& target, mode_t mode);
  // The file begun is whole: placed with its batch. Replace::no for a target that was
  // not there: should one be there by then, `replace_met` decides whether it goes;
  // `index` (when given) is told of the name.
  void end(std::size_t tag, Replace replace, Replace replace_met, DirectoryIndex* index);
  // The file begun goes.
  void abandon() noexcept;
  // The files not yet placed go (a full disk; nothing reported for them).
  void discard() noexcept;
  // The files still held placed, then each target directory synced. Throws
  // Error(Code::disk_full) when the disk fills while they are synced: those placed
  // stay, the others go.
  void finish();

 private:
  struct Held {
    std::unique_ptr<NewFile> file;
    std::size_t tag = 0;
    Replace replace = Replace::no;
    Replace replace_met = Replace::no;
    DirectoryIndex* index = nullptr;
  };
  std::shared_ptr<const File> directory_of(const std::filesystem::path& target);
  void place_held();
  void place(Held& held);
  void sync_directories();

  Done done_;
  std::unique_ptr<NewFile> begun_;
  std::deque<Held> held_;
  std::size_t held_bytes_ = 0;
  std::vector<std::pair<std::string, std::shared_ptr<const File>>> directories_;
  SyncPool syncs_;  // after held_: its threads end before the files they sync go
};

}  // namespace dos
