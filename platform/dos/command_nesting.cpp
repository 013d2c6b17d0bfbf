/*
 * Works out how deeply command interpreters are nested in a session, and refuses one past the
 * limit. An interpreter about to start children leaves a file in the session's directory, named by
 * its process id and holding its depth and start time; a new one walks up its ancestors to the
 * nearest valid file and adds one. enter() comes first, as it supplies the depth that
 * record_for_children() writes, and the destructor removes the file.
 */
#include "platform/dos/command_nesting.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/boot.h"
#include "platform/dos/file.h"
#include "platform/dos/process_stat.h"
#include "platform/dos/session.h"
#include "platform/dos/session_files.h"
#include "platform/dos/whole_number.h"

namespace dos {
namespace {

std::filesystem::path record_of(const std::filesystem::path& dir, pid_t pid) {
  return dir / (std::string(session_files::command_prefix) + std::to_string(pid));
}

struct CloseDirectory {
  void operator()(DIR* entries) const { ::closedir(entries); }
};
using DirectoryStream = std::unique_ptr<DIR, CloseDirectory>;

// The process ids of the interpreters recorded in the session's directory `dir`.
std::vector<pid_t> recorded_interpreters(const std::filesystem::path& dir) {
  std::vector<pid_t> pids;
  File opened(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!opened.is_open()) return pids;
  const DirectoryStream entries(::fdopendir(opened.fd()));
  // On failure `opened` still owns the descriptor and closes it, so it is released only after this
  // check; with two owners it would be closed twice.
  if (!entries) return pids;
  opened.release();  // the stream closes it
  constexpr std::string_view prefix = session_files::command_prefix;
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const auto pid = whole_number<pid_t>(name.substr(prefix.size()));
    if (pid && *pid > 0) pids.push_back(*pid);
  }
  return pids;
}

// The depth recorded for the interpreter `pid` started at `started`, if it is one: only a
// regular file of this user, never through a link nor a FIFO.
std::optional<int> recorded_depth(const std::filesystem::path& dir, pid_t pid,
                                  unsigned long long started) {
  // O_NONBLOCK keeps the open from waiting for a writer on a FIFO, and the checks use the opened
  // descriptor, so they hold for the very file that is read.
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
  int depth = 0;
  unsigned long long at = 0;
  const char* end = text + n;
  auto parsed = std::from_chars(text, end, depth);
  if (parsed.ec != std::errc() || parsed.ptr == end || *parsed.ptr != ' ') return std::nullopt;
  parsed = std::from_chars(parsed.ptr + 1, end, at);
  // For a process started at 81234, "2 81234" gives depth 2, while a truncated "2 812", or a
  // record left by an earlier process with the same id, fails the comparison.
  if (parsed.ec != std::errc() || at != started || depth < 1) return std::nullopt;
  return depth;
}

// The depth of the nearest interpreter of the session among this process's ancestors.
// Only the processes that have a record are read.
int depth_above(const std::filesystem::path& dir) {
  const std::vector<pid_t> recorded = recorded_interpreters(dir);
  if (recorded.empty()) return 0;
  // Bounds the walk, since ancestors can end and their ids be reused while it goes on.
  constexpr int longest_chain = 4096;
  pid_t pid = ::getppid();
  for (int step = 0; step < longest_chain && pid > 1; ++step) {
    const auto id = process_stat(pid);
    if (!id) break;
    if (std::find(recorded.begin(), recorded.end(), pid) != recorded.end()) {
      // A record that does not hold is passed over, and the walk goes on to the parent.
      if (const auto depth = recorded_depth(dir, pid, id->started)) return *depth;
    }
    pid = id->parent;
  }
  return 0;
}

// Whether the record was made (a short one is read as no record).
bool write_record(const std::filesystem::path& record, int depth, unsigned long long started) {
  const File file(::open(record.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (!file.is_open()) return false;
  const std::string text = std::to_string(depth) + " " + std::to_string(started) + "\n";
  // A failed write still returns true, so that the caller keeps the path and the destructor
  // removes the file.
  [[maybe_unused]] const ssize_t n = ::write(file.fd(), text.data(), text.size());
  return true;
}

}  // namespace

CommandNesting::CommandNesting(int depth) : depth_(depth) {}

CommandNesting::CommandNesting(CommandNesting&& other) noexcept
    : depth_(other.depth_), tried_(other.tried_), record_(std::move(other.record_)) {
  // A moved-from path has an unspecified value; left set, it could make the destructor of `other`
  // delete a record still in use.
  other.record_.clear();
}

CommandNesting::~CommandNesting() {
  if (!record_.empty()) ::unlink(record_.c_str());
}

std::optional<CommandNesting> CommandNesting::enter() {
  const std::filesystem::path& state = session().state_file();
  if (state.empty()) return CommandNesting(1);
  const int depth = depth_above(state.parent_path()) + 1;
  if (depth > deepest) return std::nullopt;
  return CommandNesting(depth);
}

void CommandNesting::record_for_children() {
  if (tried_) return;
  tried_ = true;
  // Has to come before the state file is read: a session not yet shared gets its directory and
  // state file only here.
  share_session();
  const std::filesystem::path& state = session().state_file();
  const auto self = process_stat(::getpid());
  if (state.empty() || !self) return;
  std::filesystem::path record = record_of(state.parent_path(), ::getpid());
  if (write_record(record, depth_, self->started)) record_ = std::move(record);
}

}  // namespace dos
