#include "platform/dos/command_nesting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/dos/file.h"
#include "platform/dos/session.h"
#include "platform/dos/session_files.h"

namespace dos {
namespace {

// The parent and the start time (in clock ticks since boot) of process `pid`, from
// /proc: together with the pid they name one process, whatever pid is used again.
struct ProcessId {
  pid_t parent = 0;
  unsigned long long started = 0;
};

std::optional<ProcessId> process(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return std::nullopt;
  // The name, in parentheses, may hold blanks and parentheses of its own.
  const auto end_of_name = text.rfind(')');
  if (end_of_name == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(end_of_name + 1));
  std::string state;
  ProcessId id;
  fields >> state >> id.parent;
  std::string skipped;
  for (int field = 5; field < 22; ++field) fields >> skipped;
  fields >> id.started;
  if (!fields) return std::nullopt;
  return id;
}

std::filesystem::path record_of(const std::filesystem::path& dir, pid_t pid) {
  return dir / (std::string(session_files::command_prefix) + std::to_string(pid));
}

// The depth recorded for the interpreter `pid` started at `started`, if it is one: only a
// regular file of this user, never through a link nor a FIFO.
std::optional<int> recorded_depth(const std::filesystem::path& dir, pid_t pid,
                                  unsigned long long started) {
  const File file(
      ::open(record_of(dir, pid).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!file.is_open() || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid()) {
    return std::nullopt;
  }
  char text[64] = {};
  const ssize_t n = ::read(file.fd(), text, sizeof text - 1);
  if (n <= 0) return std::nullopt;
  std::istringstream fields(std::string(text, static_cast<std::size_t>(n)));
  int depth = 0;
  unsigned long long at = 0;
  if (!(fields >> depth >> at) || at != started || depth < 1) return std::nullopt;
  return depth;
}

// The depth of the nearest interpreter of the session among this process's ancestors.
int depth_above(const std::filesystem::path& dir) {
  constexpr int longest_chain = 4096;
  pid_t pid = ::getppid();
  for (int step = 0; step < longest_chain && pid > 1; ++step) {
    const auto id = process(pid);
    if (!id) break;
    if (const auto depth = recorded_depth(dir, pid, id->started)) return *depth;
    pid = id->parent;
  }
  return 0;
}

void write_record(const std::filesystem::path& record, int depth, unsigned long long started) {
  const File file(::open(record.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (!file.is_open()) return;  // unrecorded, an interpreter below it counts from its parent
  const std::string text = std::to_string(depth) + " " + std::to_string(started) + "\n";
  [[maybe_unused]] const ssize_t n = ::write(file.fd(), text.data(), text.size());
}

}  // namespace

CommandNesting::CommandNesting(int depth, std::filesystem::path record)
    : depth_(depth), record_(std::move(record)) {}

CommandNesting::CommandNesting(CommandNesting&& other) noexcept
    : depth_(other.depth_), record_(std::move(other.record_)) {
  other.record_.clear();
}

CommandNesting::~CommandNesting() {
  if (!record_.empty()) ::unlink(record_.c_str());
}

std::optional<CommandNesting> CommandNesting::enter() {
  const std::filesystem::path& state = session().state_file();
  if (state.empty()) return CommandNesting(1, {});
  const std::filesystem::path dir = state.parent_path();
  const int depth = depth_above(dir) + 1;
  if (depth > deepest) return std::nullopt;
  const auto self = process(::getpid());
  if (!self) return CommandNesting(depth, {});
  const std::filesystem::path record = record_of(dir, ::getpid());
  write_record(record, depth, self->started);
  return CommandNesting(depth, record);
}

}  // namespace dos
