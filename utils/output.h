#pragma once
// What a command writes on a descriptor, gathered and written in large pieces; a host name
// or a line read from a file shown on a terminal has its control bytes replaced, as
// everything the system shows there.

#include <string>
#include <string_view>

namespace utils {

class Output {
 public:
  explicit Output(int fd);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output();  // writes what is left, without a report: a command calls flush()

  bool terminal() const { return terminal_; }
  Output& operator<<(std::string_view bytes);
  // A name or path of the host: on a terminal its control bytes as '?'.
  Output& shown(std::string_view name);
  // Writes all gathered; throws dos::Error("Disk full") or dos::Error("Write fault") when it
  // cannot.
  void flush();

 private:
  int fd_;
  bool terminal_;
  std::string pending_;
};

}  // namespace utils
