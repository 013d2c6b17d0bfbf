#pragma once
// A stream buffer that writes to a descriptor, each text whole (a write cut short by a
// signal or by a full pipe or terminal goes on), and remembers the first write that
// failed, so that a full disk behind a redirection is reported instead of silencing the
// stream. The stream itself never fails: no error state is left to outlive a command.

#include <array>
#include <streambuf>
#include <string>

namespace interpreter {

class CheckedOutput : public std::streambuf {
 public:
  // What a failed write leaves: `drop_rest` for a redirection's file, which is reported
  // once at its end; `try_each` for the standard streams, so that a write that failed (a
  // terminal gone for a moment) does not silence those after it.
  enum class AfterFailure { drop_rest, try_each };
  explicit CheckedOutput(int fd, AfterFailure after = AfterFailure::drop_rest)
      : fd_(fd), after_(after) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  // The errno of the first failed write, 0 while every write went through.
  int failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  void write_out(const char* text, std::size_t count);
  void write_buffer();

  int fd_;
  AfterFailure after_;
  int failure_ = 0;
  std::array<char, 8192> buffer_{};
};

// The text for a failed write or close: "Disk full", else the system's own.
std::string write_failure_text(int error);

}  // namespace interpreter
