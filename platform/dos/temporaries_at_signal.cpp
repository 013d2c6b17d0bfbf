#include "platform/dos/temporaries_at_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/dos/error.h"

namespace dos {
namespace {

// What the handler reads: slots written in full before they are marked used.
struct Slot {
  volatile std::sig_atomic_t used = 0;
  int directory = -1;
  char name[64] = {};
};
constexpr std::size_t slot_count = 1024;
std::array<Slot, slot_count> slots;

// The signals whose default action ends the process, with what was there before the
// handler took them over.
constexpr std::array ending_signals = {SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE, SIGALRM,   SIGTERM,
                                       SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
std::array<struct sigaction, ending_signals.size()> saved{};
std::array<bool, ending_signals.size()> taken{};

// The slots not in use, and how many are: the handler is installed while any is.
struct Table {
  std::vector<int> free;
  std::size_t used = 0;
};
Table& table() {
  static Table t = [] {
    Table fresh;
    fresh.free.reserve(slot_count);
    for (int i = slot_count - 1; i >= 0; --i) fresh.free.push_back(i);
    return fresh;
  }();
  return t;
}

void put_back() noexcept {
  for (std::size_t i = 0; i < ending_signals.size(); ++i) {
    if (taken[i]) ::sigaction(ending_signals[i], &saved[i], nullptr);
    taken[i] = false;
  }
}

extern "C" void remove_and_pass_on(int signal) {
  remove_temporaries_at_signal();
  // Handled as before: the signal is blocked while this runs, and comes again as it returns.
  put_back();
  ::raise(signal);
}

// A signal is taken over unless it is ignored, or is SIGINT caught by the program.
bool takes_over(int signal, const struct sigaction& before) {
  if (before.sa_handler == SIG_IGN) return false;
  return signal != SIGINT || before.sa_handler == SIG_DFL;
}

void take_over() noexcept {
  struct sigaction removing {};
  removing.sa_handler = remove_and_pass_on;
  removing.sa_flags = SA_ONSTACK;
  sigemptyset(&removing.sa_mask);
  for (const int signal : ending_signals) sigaddset(&removing.sa_mask, signal);
  for (std::size_t i = 0; i < ending_signals.size(); ++i) {
    ::sigaction(ending_signals[i], nullptr, &saved[i]);
    taken[i] = takes_over(ending_signals[i], saved[i]);
    if (taken[i]) ::sigaction(ending_signals[i], &removing, nullptr);
  }
}

}  // namespace

TemporaryAtSignal::TemporaryAtSignal(int directory, std::string_view name) {
  Table& t = table();
  if (t.free.empty() || name.size() >= sizeof slots[0].name) throw Error(Code::too_many_open_files);
  slot_ = t.free.back();
  t.free.pop_back();
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  slot.directory = directory;
  std::memcpy(slot.name, name.data(), name.size());
  slot.name[name.size()] = '\0';
  std::atomic_signal_fence(std::memory_order_release);  // the name first, then the mark
  slot.used = 1;
  if (t.used++ == 0) take_over();
}

TemporaryAtSignal::TemporaryAtSignal(TemporaryAtSignal&& other) noexcept : slot_(other.slot_) {
  other.slot_ = -1;
}

TemporaryAtSignal& TemporaryAtSignal::operator=(TemporaryAtSignal&& other) noexcept {
  if (this != &other) {
    forget();
    slot_ = other.slot_;
    other.slot_ = -1;
  }
  return *this;
}

TemporaryAtSignal::~TemporaryAtSignal() { forget(); }

void TemporaryAtSignal::forget() noexcept {
  if (slot_ < 0) return;
  slots[static_cast<std::size_t>(slot_)].used = 0;
  std::atomic_signal_fence(std::memory_order_release);
  Table& t = table();
  t.free.push_back(slot_);
  slot_ = -1;
  if (--t.used == 0) put_back();
}

void remove_temporaries_at_signal() noexcept {
  for (Slot& slot : slots) {
    if (slot.used == 0) continue;
    std::atomic_signal_fence(std::memory_order_acquire);
    ::unlinkat(slot.directory, slot.name, 0);
    slot.used = 0;
  }
}

}  // namespace dos
