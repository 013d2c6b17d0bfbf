#include "platform/dos/process_stat.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/dos/whole_number.h"

namespace dos {
namespace {

// The fields after the name: the state is field 3, the start time field 22.
constexpr std::size_t fields_read = 20;

template <typename Number>
bool parse(std::string_view field, Number& value) {
  const auto number = whole_number<Number>(field);
  if (number) value = *number;
  return number.has_value();
}

}  // namespace

std::optional<ProcessStat> process_stat(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const File stat(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!stat.is_open()) return std::nullopt;
  std::array<char, 1024> buffer{};
  ssize_t n = 0;
  do {
    n = ::read(stat.fd(), buffer.data(), buffer.size());
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return std::nullopt;
  const std::string_view text(buffer.data(), static_cast<std::size_t>(n));
  // "pid (name) state ppid pgrp session ...": the name may hold any byte, blanks and
  // parentheses too, so the fields are read after its last ')'.
  const auto end_of_name = text.rfind(')');
  if (end_of_name == std::string_view::npos) return std::nullopt;
  std::array<std::string_view, fields_read> fields;
  std::string_view rest = text.substr(end_of_name + 1);
  for (auto& field : fields) {
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.empty()) return std::nullopt;
    const std::size_t end = std::min(rest.find(' '), rest.size());
    field = rest.substr(0, end);
    rest.remove_prefix(end);
  }
  ProcessStat stat_of;
  if (fields[0].size() != 1) return std::nullopt;
  stat_of.state = fields[0].front();
  if (!parse(fields[1], stat_of.parent) || !parse(fields[2], stat_of.group) ||
      !parse(fields[3], stat_of.session) || !parse(fields[19], stat_of.started)) {
    return std::nullopt;
  }
  return stat_of;
}

}  // namespace dos
