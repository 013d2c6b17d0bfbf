#include "utils/tree_command.h"

#include <sys/stat.h>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/session.h"
#include "utils/name_order.h"

namespace utils {
namespace {

struct TreeOptions {
  bool files = false;
  bool ascii = false;
  std::string path;  // "" for the current directory
};

// The four pieces a branch is drawn with, each four columns wide.
struct Branches {
  std::string middle;   // "├───"
  std::string last;     // "└───"
  std::string through;  // "│   "
  std::string past = "    ";
};

Branches branches(bool ascii) {
  if (ascii) return {"+---", "\\---", "|   "};
  return {dos::cp437_to_utf8("\xC3\xC4\xC4\xC4"), dos::cp437_to_utf8("\xC0\xC4\xC4\xC4"),
          dos::cp437_to_utf8("\xB3   ")};
}

TreeOptions tree_options(const std::vector<std::string>& args) {
  constexpr dos::SwitchRule switches[] = {{"F"}, {"A"}};
  const dos::Tail tail(dos::lex_words(args), switches);
  TreeOptions options;
  options.files = tail.has("F");
  options.ascii = tail.has("A");
  for (const auto& word : tail.operands()) {
    if (!options.path.empty())
      throw dos::Error("Too many parameters - " + word, dos::Code::too_many_parameters);
    options.path = word;
  }
  return options;
}

// "Volume Serial Number is 1A2B-3C4D": the serial DOS gives a volume, from the host's
// device number of the drive's directory.
std::string serial_line(char drive) {
  const dos::Drive* d = dos::session().drives().find(drive);
  struct stat st {};
  if (d == nullptr || ::stat(d->host.c_str(), &st) != 0) return {};
  const auto serial = static_cast<unsigned>(st.st_dev);
  char text[16];
  std::snprintf(text, sizeof text, "%04X-%04X", (serial >> 16) & 0xFFFF, serial & 0xFFFF);
  return std::string("Volume Serial Number is ") + text + "\n";
}

class Tree {
 public:
  Tree(const TreeOptions& options, Streams& streams)
      : options_(options), streams_(streams), branches_(branches(options.ascii)) {}

  // The branches below the DOS directory `directory`, each line begun with `prefix`;
  // whether it has subdirectories.
  bool draw(const std::string& directory, const std::string& prefix) {
    const dos::Listing subdirectories =
        in_name_order(directory, {.mask = dos::attr::directory, .directories_only = true});
    if (options_.files)
      draw_files(directory, prefix + (subdirectories.empty() ? branches_.past : branches_.through));
    for (std::size_t i = 0; i < subdirectories.size(); ++i) {
      const bool last = i + 1 == subdirectories.size();
      streams_.out << prefix << (last ? branches_.last : branches_.middle);
      streams_.out.shown(subdirectories.name(i)) << "\n";
      std::error_code error;
      if (std::filesystem::is_symlink(subdirectories.host_path(i), error)) continue;
      draw(subdirectories.path(i), prefix + (last ? branches_.past : branches_.through));
    }
    return !subdirectories.empty();
  }

 private:
  // The files of `directory`, then a line of the prefix alone when there were any.
  void draw_files(const std::string& directory, const std::string& prefix) {
    const dos::Listing files = in_name_order(directory, {});
    for (std::size_t i = 0; i < files.size(); ++i) {
      streams_.out << prefix;
      streams_.out.shown(files.name(i)) << "\n";
    }
    if (!files.empty()) streams_.out << prefix << "\n";
  }

  const TreeOptions& options_;
  Streams& streams_;
  Branches branches_;
};

// The DOS directory a path names, absolute; Error("Invalid path - X") when it names none.
std::string tree_directory(const std::string& path) {
  std::string directory = dos::absolute(path.empty() ? "." : path);
  const auto attributes = dos::entry_attributes(directory);
  const bool root = directory.size() == 3;
  if (!root && (!attributes || (*attributes & dos::attr::directory) == 0)) {
    throw dos::Error("Invalid path - " + dos::upper(path), dos::Code::path_not_found);
  }
  if (root) dos::list_directory(directory);  // a drive that cannot be read: "Path not found"
  return directory;
}

}  // namespace

int tree_command(const std::vector<std::string>& args, Streams& streams) {
  try {
    const TreeOptions options = tree_options(args);
    const std::string directory = tree_directory(options.path);
    streams.out << "Directory PATH listing\n" << serial_line(directory[0]);
    const dos::DosPath p = dos::parse(options.path);
    const bool current = p.directory.empty() && p.file_name().empty();
    streams.out.shown(current ? std::string{directory[0], ':', '.'} : dos::upper(directory))
        << "\n";
    Tree tree(options, streams);
    if (!tree.draw(directory, "")) streams.out << "No subdirectories exist\n\n";
    streams.out.flush();
    return 0;
  } catch (const std::exception& e) {
    streams.out.flush();
    streams.err << e.what() << "\n";
    return 1;
  }
}

}  // namespace utils
