#include "platform/dos/write_batch.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

namespace dos {
namespace {

// Enough syncs at once that the file system commits many files together; more only
// contend (measured on ext4: 8 beat 4, 16 and 32).
constexpr std::size_t sync_threads = 8;

bool disk_full(int error) { return error == ENOSPC || error == EDQUOT; }

// Each file's data synced, several at once: the errno of each, 0 for success. The
// threads block every signal, so that a handler runs in the calling thread.
template <class Sync>
std::vector<int> sync_all(std::size_t count, Sync sync) {
  std::vector<int> errors(count, 0);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < count;) errors[i] = sync(i);
  };
  {
    std::vector<std::jthread> threads;
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    try {
      for (std::size_t t = 1; t < std::min(count, sync_threads); ++t) threads.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had: those made and this one do the work.
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    work();
  }
  return errors;
}

}  // namespace

WriteBatch::WriteBatch(Done done) : done_(std::move(done)) {}

WriteBatch::~WriteBatch() {
  abandon();
  discard();
}

std::shared_ptr<const File> WriteBatch::directory_of(const std::filesystem::path& target) {
  auto parent = target.parent_path();
  if (parent.empty()) parent = ".";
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

void WriteBatch::end(std::size_t tag, Replace replace, Replace replace_met, DirectoryIndex* index) {
  begun_->start_writeback();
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
  const auto errors =
      sync_all(held_.size(), [this](std::size_t i) { return held_[i].file->sync_data(); });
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
  done_(held.tag, nullptr);
}

void WriteBatch::sync_directories() {
  for (const auto& [path, directory] : directories_) {
    if (::fsync(directory->fd()) != 0 && errno != EINVAL)
      throw Error(disk_full(errno) ? Code::disk_full : Code::access_denied);
  }
}

}  // namespace dos
