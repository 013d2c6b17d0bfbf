/*
 * Writes files under temporaries and gives them their names only once their data is synced. A file
 * goes from begin() to end(), which queues it; a full queue, or finish(), starts the writeback of
 * all queued files, syncs them in the pool and then places them in order on the calling thread.
 * Directories opened on the way are kept, so that finish() can sync them after the renames.
 */
#include "platform/dos/write_batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dos {
namespace {

// Enough syncs waiting at once that the disk serves many of them with one flush of its
// cache (or the file system with one commit).
constexpr std::size_t sync_threads = 8;

// A user's exhausted quota (EDQUOT) counts as a full disk, so it too ends the whole batch and not
// just one file.
bool disk_full(int error) { return error == ENOSPC || error == EDQUOT; }

}  // namespace

WriteBatch::WriteBatch(Done done) : done_(std::move(done)), syncs_(sync_threads) {}

WriteBatch::~WriteBatch() {
  abandon();
  discard();
}

std::shared_ptr<const File> WriteBatch::directory_of(const std::filesystem::path& target) {
  auto parent = target.parent_path();
  if (parent.empty()) parent = ".";
  // Directories are matched by their text, so two spellings of one directory get an entry each and
  // are synced twice.
  for (const auto& [path, directory] : directories_) {
    if (path == parent.native()) return directory;
  }
  auto directory =
      std::make_shared<const File>(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory->is_open()) throw Error(Code::access_denied);
  directories_.emplace_back(parent.native(), directory);
  return directory;
}

NewFile& WriteBatch::begin(const std::filesystem::path& target, mode_t mode) {
  abandon();
  begun_ = std::make_unique<NewFile>(directory_of(target), target.filename().native(), mode);
  return *begun_;
}

// Needs a file from begin(), whose size is read before the move leaves begun_ empty. The batch is
// placed from within this call when the file is the 256th held or brings the held bytes to 64 MiB,
// so done_ may run and a full disk may throw here.
void WriteBatch::end(std::size_t tag, Replace replace, Replace replace_met, DirectoryIndex* index) {
  held_bytes_ += begun_->bytes_written();
  held_.push_back({std::move(begun_), tag, replace, replace_met, index});
  if (held_.size() >= most_files || held_bytes_ >= most_bytes) place_held();
}

void WriteBatch::abandon() noexcept { begun_.reset(); }

void WriteBatch::discard() noexcept {
  held_.clear();
  held_bytes_ = 0;
}

void WriteBatch::finish() {
  abandon();
  place_held();
  sync_directories();
}

void WriteBatch::place_held() {
  // Every file's writing begun before any sync waits: the disk then writes them together.
  syncs_.run(held_.size(), [this](std::size_t i) {
    held_[i].file->start_writeback();
    return 0;
  });
  const auto errors =
      syncs_.run(held_.size(), [this](std::size_t i) { return held_[i].file->sync_data(); });
  // A full disk stops the loop, while another sync error costs only its own file. If file 3 of 10
  // meets a full disk, files 0 to 2 have been placed or reported, and 3 to 9 are dropped
  // unreported.
  bool full = false;
  for (std::size_t i = 0; i < held_.size() && !full; ++i) {
    full = disk_full(errors[i]);
    if (full) break;
    if (errors[i] != 0) {
      held_[i].file->discard();
      const Error failure(Code::access_denied);
      done_(held_[i].tag, &failure);
      continue;
    }
    place(held_[i]);
  }
  discard();
  if (full) {
    // The renames already done are synced before the throw, since those files stay.
    sync_directories();
    throw Error(Code::disk_full);
  }
}

void WriteBatch::place(Held& held) {
  NewFile& file = *held.file;
  try {
    if (held.replace == Replace::yes) {
      file.place(Replace::yes);
    } else if (file.place_if_free() == EEXIST) {
      // Another program made that name meanwhile: it is there now.
      if (held.index) held.index->add(file.target());
      if (held.replace_met == Replace::no) {
        file.discard();
        throw Error(Code::file_exists);
      }
      file.place(Replace::yes);
    }
    if (held.index) held.index->add(file.target());
  } catch (const Error& failure) {
    done_(held.tag, &failure);
    return;
  }
  // Outside the try, so that an Error thrown by the callback is not caught above and reported as a
  // second outcome for the same tag.
  done_(held.tag, nullptr);
}

void WriteBatch::sync_directories() {
  for (const auto& [path, directory] : directories_) {
    // EINVAL is what fsync gives for a descriptor that does not support syncing, so it is not
    // taken as a failure.
    if (::fsync(directory->fd()) != 0 && errno != EINVAL)
      throw Error(disk_full(errno) ? Code::disk_full : Code::access_denied);
  }
}

}  // namespace dos
