#pragma once
// Work that waits on the disk (files' data made durable) done by a few threads at once,
// the same threads for every round of it.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dos {

// The threads are started as the first rounds need them, up to `threads` with the caller,
// and block every signal, so that a handler runs in the thread that gives the work. Many
// syncs waiting at once let the disk serve them with one flush of its cache.
class SyncPool {
 public:
  using Job = std::function<int(std::size_t)>;  // 0, or the errno of its failure

  explicit SyncPool(std::size_t threads) : most_threads_(threads) {}
  SyncPool(const SyncPool&) = delete;
  SyncPool& operator=(const SyncPool&) = delete;

  // job(0) .. job(count - 1), done by the threads and the caller; the result of each.
  std::vector<int> run(std::size_t count, const Job& job);

 private:
  void start_threads(std::size_t wanted);
  void serve(const std::stop_token& stop);
  void work();

  std::size_t most_threads_;
  std::mutex mutex_;
  std::condition_variable_any round_given_;
  std::condition_variable round_done_;
  // The round: set under the lock while no thread is in one.
  const Job* job_ = nullptr;
  std::vector<int>* results_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::uint64_t round_ = 0;
  std::size_t working_ = 0;            // threads in the round
  std::vector<std::jthread> threads_;  // last: they end first
};

}  // namespace dos
