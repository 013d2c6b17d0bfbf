/*
 * Reads a process's memory, open descriptors, children and command line from /proc. Each function
 * takes its own look at a process that may be running on, so figures from separate reads need not
 * belong to one moment. A process whose entries cannot be opened gives -1 or empty results.
 */
#include "bench/soak/process_figures.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace soak {

namespace fs = std::filesystem;

namespace {

std::string proc(pid_t pid) { return "/proc/" + std::to_string(pid); }

long status_field_kb(const std::string& status, const std::string& name) {
  std::istringstream in(status);
  for (std::string line; std::getline(in, line);) {
    // stol skips the blanks and stops before the unit: "VmRSS:   1234 kB" gives 1234.
    if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
  }
  return -1;
}

}  // namespace

ProcessFigures figures_of(pid_t pid) {
  ProcessFigures figures;
  std::ifstream in(proc(pid) + "/status");
  const std::string status{std::istreambuf_iterator<char>(in), {}};
  figures.rss_kb = status_field_kb(status, "VmRSS");
  figures.hwm_kb = status_field_kb(status, "VmHWM");
  std::vector<int> numbers;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(proc(pid) + "/fd", ec))
    numbers.push_back(std::stoi(entry.path().filename()));
  // Sorted as numbers, so 10 comes after 9 and two listings can be compared line by line.
  std::sort(numbers.begin(), numbers.end());
  for (const int fd : numbers) {
    // A descriptor closed since the listing fails here and is shown as "?".
    const auto target = fs::read_symlink(proc(pid) + "/fd/" + std::to_string(fd), ec);
    figures.descriptors.push_back(std::to_string(fd) + " -> " +
                                  (ec ? std::string("?") : target.string()));
  }
  return figures;
}

std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> children;
  std::error_code ec;
  // Linux lists children under the thread that created them, so the files of all threads are
  // joined.
  for (const auto& task : fs::directory_iterator(proc(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "children");
    for (pid_t child; in >> child;) children.push_back(child);
  }
  return children;
}

std::string command_of(pid_t pid) {
  std::ifstream in(proc(pid) + "/cmdline", std::ios::binary);
  std::string command{std::istreambuf_iterator<char>(in), {}};
  // The arguments are separated by null bytes; as spaces, they can no longer be told from spaces
  // inside an argument.
  std::replace(command.begin(), command.end(), '\0', ' ');
  while (!command.empty() && command.back() == ' ') command.pop_back();
  return command;
}

}  // namespace soak
