/*
 * Reads the command line into options, then removes one path after another. Operand decides what a
 * path names (wild cards, a drive's root or a single entry), asks and announces it; Deltree then
 * does the removal, its remove and empty calling each other down the tree. Below the starting
 * directory the walk works on open descriptors, and the host path it carries gives just the
 * entry's name and the text of messages. Both classes record trouble in Deltree's one flag, which
 * becomes the exit status, so a failure does not stop the remaining work.
 */
#include "utils/deltree_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/find.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/name_pattern.h"
#include "utils/answer.h"
#include "utils/name_order.h"

namespace utils {
namespace {

// Without these bits in the mask the searches would pass over hidden files, system files and
// directories.
constexpr std::uint8_t every_entry = dos::attr::hidden | dos::attr::system | dos::attr::directory;

struct DeltreeOptions {
  bool ask = true;
  std::vector<std::string> paths;
};

// Throws when no path is given, before anything is touched; "/y t" gives ask = false and the one
// path "t".
DeltreeOptions deltree_options(const std::vector<std::string>& args) {
  constexpr dos::SwitchRule switches[] = {{"Y"}};
  const dos::Tail tail(dos::lex_words(args), switches);
  if (tail.operands().empty()) throw dos::Error(dos::Code::required_parameter_missing);
  return {!tail.has("Y"), tail.operands()};
}

// Removing a file depends on the permissions of its directory, not its own, so the system would
// let a read-only file go; this test is what keeps it. Mode 0444 counts as read-only, 0644 does
// not.
bool read_only(const struct stat& st) {
  return !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

class Deltree {
 public:
  explicit Deltree(Streams& streams) : streams_(streams) {}

  // The entry `name` of the directory open as `parent`, on the file system `device`, with
  // all it holds; whether it went.
  bool remove(int parent, const std::filesystem::path& host, dev_t device) {
    const std::string name = host.filename();
    struct stat st {};
    // The entry itself is examined, not what a link leads to, so a link to a directory fails the
    // S_ISDIR test below and is unlinked like a file.
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return refuse(host);
    // Checked before anything below is touched: a mounted directory has another device number than
    // the one the walk began on.
    if (read_only(st) || st.st_dev != device) return refuse(host);
    if (!S_ISDIR(st.st_mode)) return ::unlinkat(parent, name.c_str(), 0) == 0 || refuse(host);
    // O_NOFOLLOW makes the open fail if a link has taken the directory's place since it was
    // examined.
    const dos::File dir(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // The order matters: empty must not be given a descriptor that failed to open.
    if (!dir.is_open() || !empty(dir.fd(), host, device)) return refuse_quietly(dir, host);
    return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 || refuse(host);
  }

  // Everything the directory open as `dir` holds; whether it all went.
  bool empty(int dir, const std::filesystem::path& host, dev_t device) {
    // The names are gathered before the first removal, so removing entries does not disturb the
    // loop.
    const auto names = dos::read_open_directory(dir);
    if (!names) return refuse(host);
    bool all = true;
    for (std::size_t i = 0; i < names->size(); ++i) {
      // remove stands left of && so that it still runs after an earlier failure; the other way
      // round, the first entry kept would spare all that follow.
      all = remove(dir, host / std::string(names->name(i)), device) && all;
    }
    return all;
  }

  // Reports the entry that stays ("Access denied - C:\A\B.TXT"); false.
  bool refuse(const std::filesystem::path& host) {
    failed_ = true;
    // Flushed first so that the "Deleting" line comes before the error where both streams go to
    // one place.
    streams_.out.flush();
    streams_.err << "Access denied - ";
    streams_.err.shown(dos::show(host).value_or(host.string())) << "\n";
    return false;
  }

  bool failed() const { return failed_; }
  void fail() { failed_ = true; }

 private:
  // A directory that could not be opened is reported; one that stays because of what it
  // holds (or that could not be read) is not again: that was.
  bool refuse_quietly(const dos::File& dir, const std::filesystem::path& host) {
    // With T\RO\R.TXT kept, one message names the file, and neither T\RO nor T adds another.
    return dir.is_open() ? false : refuse(host);
  }

  Streams& streams_;
  bool failed_ = false;
};

// The device of the directory open as `fd`.
dev_t device_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw dos::Error(dos::Code::access_denied);
  return st.st_dev;
}

dos::File open_directory(const std::filesystem::path& host) {
  dos::File dir(::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.is_open()) throw dos::Error(dos::Code::path_not_found);
  return dir;
}

// "C:\\TEMP\\" of "c:\\temp\\*.*": what the matches of a path are shown after.
std::string shown_directory(const std::string& path) { return dos::parse(path).directory_path(); }

class Operand {
 public:
  Operand(const DeltreeOptions& options, Streams& streams, Deltree& deltree)
      : options_(options), streams_(streams), deltree_(deltree) {}

  void remove(const std::string& path) {
    // Must come before the search for a single entry, as a pattern may match many and each match
    // gets its own question.
    if (dos::has_wild_card(dos::parse(path).file_name())) return remove_matches(path);
    const std::string absolute = dos::absolute(path);
    // An absolute path of three characters is drive, colon and backslash, as in "C:\".
    if (absolute.size() == 3) return remove_root(path, absolute);
    const auto found = dos::find_first(path, every_entry);
    if (!found) return not_found(path);
    remove_found(path, found->host, found->attributes);
  }

 private:
  void remove_matches(const std::string& path) {
    const std::string directory = shown_directory(path);
    // A bare pattern such as "*.*" has no directory part and means the current one. The host's
    // root is refused before listing, so no question is asked.
    if (is_host_root(dos::resolve(directory.empty() ? "." : directory))) return refuse_root(path);
    const std::string name = dos::parse(path).file_name();
    const dos::Listing found =
        in_name_order(directory.empty() ? "." : directory, {.patterns = name, .mask = every_entry});
    for (std::size_t i = 0; i < found.size(); ++i) {
      remove_found(directory + std::string(found.name(i)), found.host_path(i), found.attributes(i));
    }
    if (found.empty()) not_found(path);
  }

  // The root of a drive: what it holds goes, the root stays.
  void remove_root(const std::string& path, const std::string& absolute) {
    const std::filesystem::path host = dos::resolve(absolute);
    if (is_host_root(host)) return refuse_root(path);
    if (!asked("Delete directory \"" + path + "\" and all its subdirectories? [yn] ")) return;
    deleting(path);
    const dos::File dir = open_directory(host);
    // empty is called rather than remove, which would try to take the root directory too.
    if (!deltree_.empty(dir.fd(), host, device_of(dir.fd()))) deltree_.fail();
  }

  void remove_found(const std::string& shown, const std::filesystem::path& host,
                    std::uint8_t attributes) {
    const bool directory = (attributes & dos::attr::directory) != 0;
    const std::string question =
        directory ? "Delete directory \"" + shown + "\" and all its subdirectories? [yn] "
                  : "Delete file \"" + shown + "\"? [yn] ";
    // Declining is no failure: the flag stays as it was and the status can still be 0.
    if (!asked(question)) return;
    deleting(shown);
    const dos::File parent = open_directory(host.parent_path());
    // The device is the parent's, so a path that itself names a mounted directory is refused. The
    // result can be dropped because refuse has already set the flag.
    deltree_.remove(parent.fd(), host, device_of(parent.fd()));
  }

  bool asked(const std::string& question) {
    // With /Y answer is not called, so no input is read; otherwise anything but 'Y' leaves the
    // entry alone.
    return !options_.ask || answer(streams_, question, "YN") == 'Y';
  }
  void deleting(const std::string& shown) {
    streams_.out << "Deleting ";
    streams_.out.shown(shown) << "...\n";
  }
  static bool is_host_root(const std::filesystem::path& host) {
    std::error_code error;
    // Compares the identity of the directories, not their spelling, so another route to "/" is
    // recognised as well.
    return std::filesystem::equivalent(host, "/", error);
  }
  void refuse_root(const std::string& path) {
    deltree_.fail();
    streams_.out.flush();
    streams_.err << "Access denied - ";
    streams_.err.shown(dos::concerned(path)) << "\n";
  }
  void not_found(const std::string& path) {
    deltree_.fail();
    streams_.out.flush();
    streams_.err << "File not found - ";
    streams_.err.shown(dos::concerned(path)) << "\n";
  }

  // These are references: the options, streams and Deltree must outlive the Operand.
  const DeltreeOptions& options_;
  Streams& streams_;
  Deltree& deltree_;
};

}  // namespace

int deltree_command(const std::vector<std::string>& args, Streams& streams) {
  try {
    const DeltreeOptions options = deltree_options(args);
    Deltree deltree(streams);
    Operand operand(options, streams, deltree);
    for (const auto& path : options.paths) {
      // A DOS error ends this path alone and the next is still tried; other exceptions reach the
      // outer handler and end the command.
      try {
        operand.remove(path);
      } catch (const dos::Error& e) {
        deltree.fail();
        streams.out.flush();
        streams.err << e.what() << "\n";
      }
    }
    streams.out.flush();
    return deltree.failed() ? 1 : 0;
  } catch (const std::exception& e) {
    streams.out.flush();
    streams.err << e.what() << "\n";
    return 1;
  }
}

}  // namespace utils
