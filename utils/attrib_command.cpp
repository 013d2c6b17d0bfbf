/*
 * Shows or changes file attributes, one directory entry at a time. The words of the command line
 * become a change and at most one name. That name leads either to a single directory entry or to a
 * listing, and with /S to a walk down the tree. Both ways end in Attrib::entry, which prints when
 * no change was asked for and otherwise applies it. The Attrib object remembers whether something
 * was found and whether something was refused, and the exit status comes from these two.
 */
#include "utils/attrib_command.h"

#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/name_pattern.h"
#include "utils/name_order.h"

namespace utils {
namespace {

// Passed as the search mask so that hidden and system files are found as well.
constexpr std::uint8_t every_file = dos::attr::hidden | dos::attr::system;
constexpr dos::SwitchRule attrib_switches[] = {{"S"}};

struct AttribOptions {
  dos::AttributeChange change;
  bool subdirectories = false;
  std::string name;  // "" for every file of the current directory
};

// 0 stands for a letter that is no attribute; the caller turns it into an error.
std::uint8_t attribute_bit(char letter) {
  switch (dos::upper(letter)) {
    case 'R': return dos::attr::read_only;
    case 'A': return dos::attr::archive;
    case 'S': return dos::attr::system;
    case 'H': return dos::attr::hidden;
    default: return 0;
  }
}

AttribOptions attrib_options(const std::vector<std::string>& args) {
  const dos::Tail tail(dos::lex_words(args), attrib_switches);
  AttribOptions options;
  options.subdirectories = tail.has("S");
  for (const auto& word : tail.operands()) {
    const bool sign = word.starts_with('+') || word.starts_with('-');
    if (sign) {
      // A sign word is exactly a sign and one letter, so "+rh" gives 0 and is refused like "+q".
      const std::uint8_t bit = word.size() == 2 ? attribute_bit(word[1]) : 0;
      if (bit == 0) throw dos::Error("Invalid parameter - " + word, dos::Code::invalid_parameter);
      (word[0] == '+' ? options.change.set : options.change.clear) |= bit;
      continue;
    }
    // Only one name is taken; sign words may stand before or after it.
    if (!options.name.empty())
      throw dos::Error("Too many parameters - " + word, dos::Code::too_many_parameters);
    options.name = word;
  }
  return options;
}

// "A  SHR     C:\IO.SYS": the letters in their columns, then the path.
std::string columns(std::uint8_t a) {
  // Eleven columns, so that the paths line up: a read-only file with its archive bit gives "A",
  // four blanks, "R" and five blanks.
  std::string text = "           ";
  if ((a & dos::attr::archive) != 0) text[0] = 'A';
  if ((a & dos::attr::system) != 0) text[3] = 'S';
  if ((a & dos::attr::hidden) != 0) text[4] = 'H';
  if ((a & dos::attr::read_only) != 0) text[5] = 'R';
  return text;
}

class Attrib {
 public:
  // Both arguments are kept as references and must outlive this object.
  Attrib(const AttribOptions& options, Streams& streams) : options_(options), streams_(streams) {}

  // One entry: shown, or changed as asked.
  void entry(const std::string& path, const std::filesystem::path& host, std::uint8_t a) {
    // Set before the checks below, so a file that is refused still counts as found and "File not
    // found" is not added to its message.
    any_ = true;
    if (options_.change.empty()) {
      streams_.out << columns(a);
      streams_.out.shown(path) << "\n";
      return;
    }
    // As on DOS, a hidden or system file keeps its attributes unless they are named too.
    const std::uint8_t named = options_.change.set | options_.change.clear;
    // The system check comes first and only naming S gets past it. For a hidden file naming H or S
    // is enough, so -S alone works on a file that has both, while -H alone is refused.
    if ((a & dos::attr::system) != 0 && (named & dos::attr::system) == 0) {
      return refuse("Not resetting system file - ", path);
    }
    if ((a & dos::attr::hidden) != 0 && (named & (dos::attr::hidden | dos::attr::system)) == 0) {
      return refuse("Not resetting hidden file - ", path);
    }
    // Caught for each entry, so that one failure is reported and the remaining files are still
    // handled.
    try {
      dos::change_attributes(host, options_.change);
    } catch (const dos::Error& e) {
      refuse(std::string(e.what()) + " - ", path);
    }
  }

  // The files `pattern` matches in the DOS directory `directory`, then with /S in each of
  // its subdirectories.
  void directory(const std::string& directory, const std::string& pattern) {
    // The files of this directory are dealt with before its subdirectories are listed.
    const dos::Listing files = in_name_order(directory, {.patterns = pattern, .mask = every_file});
    for (std::size_t i = 0; i < files.size(); ++i) {
      entry(files.path(i), files.host_path(i), dos::attributes_of(files.host_path(i)));
    }
    if (!options_.subdirectories) return;
    // No pattern is given here: with "*.txt /S" the walk must also enter directories whose names
    // do not match. The mask brings in hidden and system directories.
    const dos::Listing subdirectories = in_name_order(
        directory, {.mask = every_file | dos::attr::directory, .directories_only = true});
    for (std::size_t i = 0; i < subdirectories.size(); ++i) {
      // The parameter has the method's name and hides it, hence this->.
      this->directory(subdirectories.path(i), pattern);
    }
  }

  bool any() const { return any_; }
  bool failed() const { return failed_; }

 private:
  void refuse(const std::string& why, const std::string& path) {
    failed_ = true;
    // Puts out the lines written so far before the error, so the two streams keep their order on a
    // shared screen.
    streams_.out.flush();
    streams_.err << why;
    streams_.err.shown(path) << "\n";
  }

  const AttribOptions& options_;
  Streams& streams_;
  bool any_ = false;
  bool failed_ = false;
};

// A name without a wild card that names a directory is that directory, unless /S asks for
// the files below it.
std::optional<dos::FoundEntry> named_directory(const AttribOptions& options) {
  if (options.name.empty() || dos::has_wild_card(options.name)) return std::nullopt;
  // The directory bit is added to the mask because a plain file search would pass directories
  // over.
  auto found = dos::find_first(options.name, every_file | dos::attr::directory);
  if (!found || (found->attributes & dos::attr::directory) == 0) return std::nullopt;
  return found;
}

}  // namespace

int attrib_command(const std::vector<std::string>& args, Streams& streams) {
  try {
    const AttribOptions options = attrib_options(args);
    Attrib attrib(options, streams);
    // With /S a directory's name goes the other way and is used as the pattern to look for at each
    // level.
    if (const auto dir = named_directory(options); dir && !options.subdirectories) {
      attrib.entry(dos::upper(dos::absolute(options.name)), dir->host, dir->attributes);
    } else {
      // A name ending in a backslash, such as C:\SUB\, has no file part and means all files there;
      // a name without a directory part is looked for in the current directory.
      const dos::DosPath p = dos::parse(options.name);
      const std::string pattern = p.file_name().empty() ? "*.*" : p.file_name();
      attrib.directory(dos::absolute(p.directory_path().empty() ? "." : p.directory_path()),
                       pattern);
    }
    // Reached without an exception when the directories were read but nothing in them matched.
    if (!attrib.any()) {
      streams.err << "File not found - ";
      streams.err.shown(options.name.empty() ? "*.*" : dos::upper(options.name)) << "\n";
      return 1;
    }
    streams.out.flush();
    return attrib.failed() ? 1 : 0;
  } catch (const std::exception& e) {
    // Errors that end the whole command, such as a bad switch or a path that is not there, arrive
    // here after any output already written.
    streams.out.flush();
    streams.err << e.what() << "\n";
    return 1;
  }
}

}  // namespace utils
