#include "platform/dos/sync_pool.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <system_error>

namespace dos {

void SyncPool::start_threads(std::size_t wanted) {
  if (threads_.size() >= wanted) return;
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &before);
  try {
    while (threads_.size() < wanted)
      threads_.emplace_back([this](const std::stop_token& stop) { serve(stop); });
  } catch (const std::system_error&) {
    // No more threads to be had: those made and the caller do the work.
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void SyncPool::work() {
  for (std::size_t i; (i = next_.fetch_add(1)) < count_;) (*results_)[i] = (*job_)(i);
}

void SyncPool::serve(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  std::uint64_t seen = round_;
  for (;;) {
    if (!round_given_.wait(lock, stop, [&] { return round_ != seen; })) return;
    seen = round_;
    ++working_;
    lock.unlock();
    work();
    lock.lock();
    if (--working_ == 0) round_done_.notify_one();
  }
}

std::vector<int> SyncPool::run(std::size_t count, const Job& job) {
  std::vector<int> results(count, 0);
  if (count == 0) return results;
  start_threads(std::min(count, most_threads_) - 1);
  {
    // A thread that woke too late for the last round may still be looking at it.
    std::unique_lock lock(mutex_);
    round_done_.wait(lock, [this] { return working_ == 0; });
    job_ = &job;
    results_ = &results;
    count_ = count;
    next_ = 0;
    ++round_;
  }
  round_given_.notify_all();
  work();
  std::unique_lock lock(mutex_);
  round_done_.wait(lock, [this] { return working_ == 0; });
  return results;
}

}  // namespace dos
