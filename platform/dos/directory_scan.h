#pragma once
// One host directory read whole, its names with the unique DOS forms they show.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_name.h"
#include "platform/dos/file.h"
#include "platform/dos/host_directory.h"

namespace dos {

// One host directory read whole: its names with the types it gives, and the DOS form each
// of them shows, unique within it.
struct DirectoryScan {
  std::optional<DirectoryStamp> stamp;  // taken just before the read
  bool settled = false;                 // the stamp tells every change since the read
  HostDirectory names;
  DirectoryForms forms;
  // The directory as it was read, open: its entries are looked at through it, so that a
  // listing opens it once.
  File dir;
};

// Reads a directory whole; nullptr (errno set) when it cannot be read. While a
// SharedScans lives, each directory is read once: what is made of it meanwhile all comes
// from that one read. At any time the last read is used again while its directory's stamp
// shows no change since: a large directory is read once for a start of the menu, not once
// for each question about it.
std::shared_ptr<const DirectoryScan> scan_directory(const std::filesystem::path& dir);

// A moment in which the process writes nothing, such as the drawing of one frame: every
// list that shows a directory then shows the same read of it. Part of the session's state,
// like the name cache; scopes may nest.
class SharedScans {
 public:
  SharedScans();
  ~SharedScans();
  SharedScans(const SharedScans&) = delete;
  SharedScans& operator=(const SharedScans&) = delete;
};

}  // namespace dos
