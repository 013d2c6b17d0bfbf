#pragma once
// What COPY, MOVE and REN name: the files a source stands for (a name, a wild-card
// pattern or a directory), and where each of them goes.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/directory_index.h"

namespace interpreter {

struct SourceFile {
  std::string shown;  // the directory as typed and the DOS form: "D:\\DOCS\\NOTE.TXT"
  std::filesystem::path host;
};

// The files a DOS path names: a directory stands for all of its files, a pattern for the
// files that match it (hidden and system files left out, as DOS leaves them), a plain
// name for its file, hidden or not; in the order of their DOS forms. Empty when there is none;
// throws dos::Error("Path not found") for a missing directory. `wild` is set when a pattern was
// used.
std::vector<SourceFile> files_named(std::string_view dos_path, bool& wild);

// Where files go: into a directory (with their own names, or the names a wild-card
// pattern gives them), or to one file.
struct Destination {
  std::filesystem::path directory;     // the host directory, when not one file
  std::optional<std::string> pattern;  // a host name pattern: "*.bak"
  std::optional<std::filesystem::path> file;
  // The directory's names, read once for all the files that go there.
  std::shared_ptr<dos::DirectoryIndex> index;
};

// An existing directory (a bare drive too); else a last component with wild cards; else
// a file (that may be missing). Throws dos::Error("Path not found") for a directory that
// is not there, and "Invalid directory" for a missing one written with its last '\\'.
Destination destination_of(std::string_view dos_path);
// The current directory of the current drive.
Destination current_directory();

// The host path a source's name gives in the destination, not yet looked for there.
std::filesystem::path target_named(const Destination& destination,
                                   const std::filesystem::path& source);
// The host entry a source goes to, as DOS would find the name there (either case).
// Throws dos::Error(Code::file_exists) for a device's name.
std::filesystem::path target_of(const Destination& destination,
                                const std::filesystem::path& source);

// Whether a host entry is there (a symbolic link counts, wherever it leads).
bool entry_exists(const std::filesystem::path& host);

// The DOS form of a host path for messages and questions; the host path itself when no
// drive holds it.
std::string shown_host(const std::filesystem::path& host);

}  // namespace interpreter
