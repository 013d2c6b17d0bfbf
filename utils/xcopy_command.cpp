/*
 * Copies the files of a source directory, and with /S those below it, through a write batch that
 * puts finished copies in place. The command line becomes options, then a Source and a Target, and
 * an Xcopy object walks the directories recursively. Copying and placing are separate: copy hands
 * each file over with a tag, and the batch reports back through placed, which counts the
 * successes. A failure of one file is told and remembered in status_, while XcopyError ends the
 * command with its own status. Copies may still wait in the batch, so finish comes before the
 * count.
 */
#include "utils/xcopy_command.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/file_transfer.h"
#include "platform/dos/find.h"
#include "platform/dos/name_pattern.h"
#include "platform/dos/write_batch.h"
#include "utils/answer.h"
#include "utils/held_interrupt.h"
#include "utils/name_order.h"

namespace utils {
namespace {

namespace fs = std::filesystem;

// The exit statuses. initialisation also serves a cyclic copy, a file copied onto itself and the
// file-or-directory question left unanswered.
constexpr int copied = 0;
constexpr int none_found = 1;
constexpr int interrupted = 2;
constexpr int initialisation = 4;
constexpr int write_error = 5;

// A failure that ends the command with its exit status.
struct XcopyError : std::runtime_error {
  XcopyError(const std::string& text, int status) : std::runtime_error(text), status(status) {}
  int status;
};
// The input ended before a question was answered: there is nothing more to say.
struct NoAnswer {};

struct XcopyOptions {
  bool archive_only = false;         // /A
  bool clear_archive = false;        // /M
  bool prompt = false;               // /P
  bool subdirectories = false;       // /S
  bool empty_too = false;            // /E
  bool wait = false;                 // /W
  bool ask = true;                   // /Y clears it, /-Y sets it
  std::optional<std::time_t> since;  // /D
  std::string source;
  std::string target;  // "" for the current directory
};

bool is_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "mm-dd-yy" or "mm-dd-yyyy" ('.' too; a '/' begins a switch): the start of that day, local time.
std::time_t date_of(const std::string& text) {
  std::vector<std::string> parts{""};
  for (const char c : text) {
    if (c == '-' || c == '.') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  const auto invalid = [] { return XcopyError("Invalid date", initialisation); };
  if (parts.size() != 3) throw invalid();
  for (const auto& p : parts) {
    // One to four digits and nothing else, so std::stoi below can neither fail nor overflow.
    if (!is_digits(p) || p.size() > 4) throw invalid();
  }
  const int month = std::stoi(parts[0]), day = std::stoi(parts[1]);
  int year = std::stoi(parts[2]);
  // 95 becomes 1995, 80 becomes 1980 and 79 becomes 2079; a three-digit year stays as it is and
  // falls to the 1980 limit.
  if (parts[2].size() <= 2) year += year < 80 ? 2000 : 1900;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1980) throw invalid();
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_isdst = -1;
  const std::time_t time = std::mktime(&tm);
  // mktime carries an excess day into the next month: 4-31 comes back as May 1, and 1 is not 31.
  if (tm.tm_mday != day) throw invalid();  // the 31st of a month of 30 days
  return time;
}

// /V is taken and does nothing: every copy is synced instead of read back from the cache.
constexpr dos::SwitchRule xcopy_switches[] = {
    {"A"}, {"M"}, {"P"}, {"S"}, {"E"}, {"V"}, {"W"}, {"Y"}, {"-Y"}, {"D", true},
};

XcopyOptions xcopy_options(const std::vector<std::string>& args) {
  const dos::Tail tail(dos::lex_words(args), xcopy_switches);
  XcopyOptions options;
  options.archive_only = tail.has("A");
  options.clear_archive = tail.has("M");
  options.prompt = tail.has("P");
  options.subdirectories = tail.has("S");
  options.empty_too = tail.has("E");
  options.wait = tail.has("W");
  for (const auto& item : tail.items()) {  // the last of /Y and /-Y counts
    if (item.name == "Y" || item.name == "-Y") options.ask = item.name == "-Y";
  }
  if (const auto since = tail.value("D")) {
    if (since->empty()) throw XcopyError("Invalid date", initialisation);
    options.since = date_of(*since);
  }
  const std::vector<std::string> operands = tail.operands();
  if (operands.empty()) throw XcopyError(dos::message::required_parameter_missing, initialisation);
  if (operands.size() > 2) throw XcopyError("Too many parameters - " + operands[2], initialisation);
  options.source = operands[0];
  if (operands.size() == 2) options.target = operands[1];
  return options;
}

bool names_directory(const std::string& path) {
  if (dos::has_wild_card(path)) return false;
  const std::string absolute = dos::absolute(path);
  if (absolute.size() == 3) return true;
  const auto attributes = dos::entry_attributes(absolute);
  return attributes && (*attributes & dos::attr::directory) != 0;
}

// What the source names: a DOS directory, the pattern of its files, and what each file's
// name is shown after ("SRC\\" as typed, in upper case).
struct Source {
  std::string directory;
  std::string pattern;
  std::string shown;
};

Source source_of(const std::string& path) {
  if (names_directory(path)) {
    std::string shown = dos::upper(path);
    // "src" is shown as "SRC\" and "c:" stays "C:", so that a file name can follow directly.
    if (!shown.ends_with('\\') && !shown.ends_with(':')) shown += '\\';
    return {dos::absolute(path), "*.*", shown};
  }
  const dos::DosPath p = dos::parse(path);
  const std::string directory = p.directory_path();
  return {dos::absolute(directory.empty() ? "." : directory), p.file_name(), dos::upper(directory)};
}

// Where the copies go: into a directory (made when missing), or all to one file.
struct Target {
  fs::path host;
  bool directory = true;
};

// Decides in steps: an existing directory, then an existing file, then a new name, which a
// trailing slash marks as a directory. Only a new name without one leads to the question.
Target target_of(const XcopyOptions& options, Streams& streams) {
  const std::string path = options.target.empty() ? "." : options.target;
  if (names_directory(path)) return {dos::resolve(path), true};
  const std::string absolute = dos::absolute(path);
  if (dos::entry_attributes(absolute)) return {dos::resolve_file(absolute), false};
  const fs::path host = dos::resolve_new(absolute);
  if (path.ends_with('\\') || path.ends_with('/')) return {host, true};
  const auto kind = answer(streams,
                           "Does " + dos::upper(path) +
                               " specify a file name\nor directory name on the target\n"
                               "(F = file, D = directory)?",
                           "FD");
  if (!kind) throw NoAnswer{};
  return {host, *kind == 'D'};
}

// Links are resolved in the part of the path that exists, so a target not made yet can still be
// compared with the source root.
fs::path canonical_or_lexical(const fs::path& host) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(host, error);
  return error ? host.lexically_normal() : canonical;
}

// Compares whole components, so /c/SRC2 is not within /c/SRC, while a path is within itself. A
// trailing slash gives outer an empty last component, which is let pass.
bool is_within(const fs::path& inner, const fs::path& outer) {
  const auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end() || (std::next(o) == outer.end() && o->empty());
}

class Xcopy {
 public:
  Xcopy(const XcopyOptions& options, Streams& streams, const Source& source, const Target& target)
      : options_(options),
        streams_(streams),
        source_(source),
        target_(target),
        source_root_(canonical_or_lexical(dos::resolve(source.directory))),
        target_root_(canonical_or_lexical(target.host)),
        batch_([this](std::size_t tag, const dos::Error* failure) { placed(tag, failure); }) {
    // With /S a target inside the source would be walked as part of it, copies included; the
    // source directory itself as target is refused too.
    if (target.directory && options.subdirectories && is_within(target_root_, source_root_)) {
      throw XcopyError("Cannot perform a cyclic copy", initialisation);
    }
  }

  int run() {
    bool stopped = false;
    try {
      directory(source_.directory, source_.shown, target_.host);
    } catch (const Interrupted&) {
      stopped = true;
    } catch (const XcopyError&) {
      finish();  // what was whole is placed
      throw;
    }
    // The batch may still hold copies, and placed_ and status_ are final only after this call.
    finish();
    if (!any_ && !stopped) {
      streams_.out.flush();
      streams_.err << "File not found - ";
      streams_.err.shown(dos::upper(options_.source)) << "\n";
    }
    char count[32];
    std::snprintf(count, sizeof count, "%9zu File(s) copied\n", placed_);
    streams_.out << count;
    streams_.out.flush();
    // An interrupt outranks a write error, and a write error outranks finding no files.
    if (stopped) return interrupted;
    if (status_ != copied) return status_;
    return any_ ? copied : none_found;
  }

 private:
  struct Interrupted {};
  struct Placing {
    fs::path source;
    std::string shown;  // the target's DOS path
  };

  // The files of one source directory, then with /S its subdirectories; `into` is the
  // host directory they go to (or the target file).
  void directory(const std::string& dos_directory, const std::string& shown, const fs::path& into) {
    bool made = !target_.directory || is_directory_here(into);
    const dos::Listing files =
        in_name_order(dos_directory, {.patterns = source_.pattern, .details = true});
    for (std::size_t i = 0; i < files.size(); ++i) {
      // Checked only here, between files; the throw unwinds every level of the recursion up to
      // run, which still writes the count.
      if (held_.interrupted()) throw Interrupted{};
      if (!wanted(files.attributes(i), files.time(i))) continue;
      // Set before the question, so that files which were all declined do not end in "File not
      // found".
      any_ = true;
      const std::string name = shown + std::string(files.name(i));
      // An input that has ended gives no key, which is not 'Y', so the file is passed over.
      if (options_.prompt && answer(streams_, name + " (Y/N)?", "YN") != 'Y') continue;
      // Made only for a file about to be copied, so a directory with none leaves nothing at the
      // target unless /E is given.
      if (!made) made = make_directory(into);
      const fs::path target =
          target_.directory ? dos::entry_named(into, std::string(files.host_name(i))) : into;
      copy(files.host_path(i), name, target, files.time(i));
    }
    if (options_.empty_too && !made) make_directory(into);
    if (!options_.subdirectories) return;
    const dos::Listing subdirectories =
        in_name_order(dos_directory, {.mask = dos::attr::directory, .directories_only = true});
    for (std::size_t i = 0; i < subdirectories.size(); ++i) {
      if (!enterable(subdirectories.host_path(i))) continue;
      const fs::path below = target_.directory
                                 ? dos::entry_named(into, std::string(subdirectories.host_name(i)))
                                 : into;
      directory(subdirectories.path(i), shown + std::string(subdirectories.name(i)) + "\\", below);
    }
  }

  // /A and /M choose alike; /M differs later, in placed. A file dated exactly at midnight of the
  // /D day is included.
  bool wanted(std::uint8_t attributes, std::time_t time) const {
    if ((options_.archive_only || options_.clear_archive) &&
        (attributes & dos::attr::archive) == 0) {
      return false;
    }
    return !options_.since || time >= *options_.since;
  }

  // A directory entered once, and never by a link that leads into the tree copied or the
  // tree copied to.
  bool enterable(const fs::path& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return false;
    if (!visited_.insert({st.st_dev, st.st_ino}).second) return false;
    std::error_code error;
    if (!fs::is_symlink(host, error)) return true;
    const fs::path leads_to = canonical_or_lexical(host);
    return !is_within(leads_to, source_root_) && !is_within(leads_to, target_root_);
  }

  // lstat does not follow a link, so a link to a directory gives false.
  static bool is_directory_here(const fs::path& host) {
    struct stat st {};
    return ::lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  // The target directory made (the target's own with those above it); a link or a file in
  // the way is refused. Always true: a failure throws.
  bool make_directory(const fs::path& host) {
    std::error_code error;
    if (host == target_.host) {
      fs::create_directories(host, error);
    } else if (::mkdir(host.c_str(), 0777) != 0 && errno != EEXIST) {
      error = std::error_code(errno, std::generic_category());
    }
    // EEXIST is let through above, since this test decides whether what stands there will do. The
    // target the user named may be a link to a directory; those below it may not.
    if (error || !(host == target_.host ? fs::is_directory(host) : is_directory_here(host))) {
      throw XcopyError(std::string(dos::message::unable_to_create_directory) + " - " +
                           dos::show(host).value_or(host.string()),
                       write_error);
    }
    return true;
  }

  void copy(const fs::path& source, const std::string& shown, const fs::path& target,
            std::time_t time) {
    streams_.out.shown(shown) << "\n";
    const std::string target_shown = dos::show(target).value_or(target.string());
    struct stat st {};
    const bool there = ::lstat(target.c_str(), &st) == 0;
    if (there && dos::same_file(source, target)) {
      throw XcopyError(dos::message::copied_onto_itself, initialisation);
    }
    if (there && options_.ask && !all_) {
      // An ended input counts as No, while 'A' stops the question for the rest of the run.
      const char key =
          answer(streams_, "Overwrite " + target_shown + " (Yes/No/All)?", "YNA").value_or('N');
      if (key == 'N') return;
      all_ = key == 'A';
    }
    try {
      dos::NewFile& file = batch_.begin(target, dos::copy_mode(source));
      try {
        dos::append_file(file, source, dos::Bytes::all);
        file.keep_modified({time, 0});
      } catch (...) {
        // A half-written file is given up before the error goes on to the outer handler, so it is
        // never handed over for placing.
        batch_.abandon();
        throw;
      }
      // Stored before end is called, because placed looks the entry up by this tag.
      placing_.push_back({source, target_shown});
      batch_.end(placing_.size() - 1, there ? dos::Replace::yes : dos::Replace::no,
                 dos::Replace::no, nullptr);
    } catch (const dos::Error& e) {
      // A full disk met here ends the run; after another dos::Error the walk goes on with the next
      // file.
      if (e.code() == dos::Code::disk_full) {
        throw XcopyError(dos::message::insufficient_disk_space, write_error);
      }
      fail(e, target_shown);
    }
  }

  void finish() {
    try {
      batch_.finish();
    } catch (const dos::Error& e) {
      fail(e, "");
    }
  }

  void placed(std::size_t tag, const dos::Error* failure) {
    if (failure != nullptr) return fail(*failure, placing_[tag].shown);
    ++placed_;
    // The source's archive attribute is cleared only once its copy is in place, so a file whose
    // copy failed is still chosen by the next /M.
    if (!options_.clear_archive) return;
    try {
      dos::change_attributes(placing_[tag].source, {.clear = dos::attr::archive});
    } catch (const dos::Error&) {
      // Told once per run; the copy still counts and the exit status stays as it was.
      if (archive_kept_) return;
      archive_kept_ = true;
      streams_.out.flush();
      streams_.err << "The archive attribute could not be cleared\n";
    }
  }

  void fail(const dos::Error& failure, const std::string& shown) {
    status_ = write_error;
    // Flushing out first keeps the message after the names already listed when both streams lead
    // to the same place. A later success does not reset status_.
    streams_.out.flush();
    streams_.err << (failure.code() == dos::Code::access_denied ? "Access denied" : failure.what());
    if (!shown.empty()) streams_.err.shown(" - " + shown);
    streams_.err << "\n";
  }

  // The references are to locals of xcopy_command, which must outlive this object.
  const XcopyOptions& options_;
  Streams& streams_;
  const Source& source_;
  const Target& target_;
  fs::path source_root_;
  fs::path target_root_;
  HeldInterrupt held_;
  dos::WriteBatch batch_;
  std::vector<Placing> placing_;
  std::set<std::pair<dev_t, ino_t>> visited_;
  std::size_t placed_ = 0;
  bool any_ = false;
  bool all_ = false;
  bool archive_kept_ = false;
  int status_ = copied;
};

void wait_for_a_key(Streams& streams) {
  streams.out << "Press any key to begin copying file(s)";
  streams.out.flush();
  char key = 0;
  // One byte of any value will do, and an ended or failing input does not hold up the copy either.
  if (::read(streams.in, &key, 1) < 0) key = 0;
  streams.out << "\n";
}

}  // namespace

int xcopy_command(const std::vector<std::string>& args, Streams& streams) {
  try {
    const XcopyOptions options = xcopy_options(args);
    const Source source = source_of(options.source);
    // Done before target_of, so that no question is put about a target when the source cannot be
    // listed.
    dos::list_directory(source.directory);  // a missing source directory: "Path not found"
    const Target target = target_of(options, streams);
    Xcopy xcopy(options, streams, source, target);
    if (options.wait) wait_for_a_key(streams);
    streams.out << "Reading source file(s)...\n";
    return xcopy.run();
  } catch (const NoAnswer&) {
    streams.out.flush();
    return initialisation;
  } catch (const XcopyError& e) {
    streams.out.flush();
    streams.err << e.what() << "\n";
    return e.status;
  } catch (const std::exception& e) {
    streams.out.flush();
    streams.err << e.what() << "\n";
    return initialisation;
  }
}

}  // namespace utils
