#pragma once
// A stream buffer that writes to a descriptor and remembers the first write that failed,
// so that a full disk behind a redirection is reported instead of silencing the stream.

#include <array>
#include <streambuf>
#include <string>

namespace interpreter {

class CheckedOutput : public std::streambuf {
 public:
  explicit CheckedOutput(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  // The errno of the first failed write, 0 while every write went through. After a
  // failure the rest is dropped.
  int failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  void write_out(const char* text, std::size_t count);
  void write_buffer();

  int fd_;
  int failure_ = 0;
  std::array<char, 8192> buffer_{};
};

// The text for a failed write or close: "Disk full", else the system's own.
std::string write_failure_text(int error);

}  // namespace interpreter
