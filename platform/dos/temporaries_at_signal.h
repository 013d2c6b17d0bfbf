#pragma once
// The temporary files this process is writing, removed by a signal that ends it.

#include <string_view>

namespace dos {

// A temporary file being written: its name in an open directory, known to the signal
// handler while this lives. While any is known, a signal whose default action ends the
// process (SIGHUP, SIGTERM, SIGQUIT, SIGXFSZ, ...) first removes every known temporary and
// is then handled as it was before: one ignored stays ignored, and a caught SIGINT stays
// the program's own (a Ctrl-C the interpreter catches ends the command, whose temporaries
// go as it unwinds). A program's own handler that ends the process calls
// remove_temporaries_at_signal() itself.
class TemporaryAtSignal {
 public:
  TemporaryAtSignal() = default;
  // `directory` stays open while this lives. Throws Error("Too many open files") when
  // the process writes too many temporaries at once.
  TemporaryAtSignal(int directory, std::string_view name);
  TemporaryAtSignal(TemporaryAtSignal&& other) noexcept;
  TemporaryAtSignal& operator=(TemporaryAtSignal&& other) noexcept;
  TemporaryAtSignal(const TemporaryAtSignal&) = delete;
  TemporaryAtSignal& operator=(const TemporaryAtSignal&) = delete;
  ~TemporaryAtSignal();

  // The temporary is gone or renamed: the handler no longer removes it.
  void forget() noexcept;

 private:
  int slot_ = -1;
};

// Removes every known temporary with async-signal-safe calls only.
void remove_temporaries_at_signal() noexcept;

}  // namespace dos
