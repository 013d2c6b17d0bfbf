/*
 * Reads directories whole and hands out shared, immutable scans. The latest scan is kept and
 * reused while the directory's stamp is unchanged. While a SharedScans object lives, each
 * directory read is also remembered by path, and repeated requests get that same scan without
 * another look at the stamp.
 */
#include "platform/dos/directory_scan.h"

#include <fcntl.h>

#include <utility>

#include "platform/dos/dos_name.h"

namespace dos {
namespace {

// `depth` counts the live SharedScans objects; `scans` is filled only while it is above zero,
// whereas `last` outlives them.
struct Sharing {
  int depth = 0;
  std::vector<std::pair<std::filesystem::path, std::shared_ptr<const DirectoryScan>>> scans;
  std::filesystem::path last_dir;
  std::shared_ptr<const DirectoryScan> last;
};

Sharing& sharing() {
  static Sharing state;
  return state;
}

std::shared_ptr<const DirectoryScan> read_whole(const std::filesystem::path& dir) {
  // Taken before the names are read, so a change during the read leaves the scan with an old
  // stamp, not a newer one that would hide it.
  auto stamp = stamp_of(dir);
  File handle(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!handle.is_open()) return nullptr;
  auto names = read_open_directory(handle.fd());
  if (!names) return nullptr;
  auto forms = unique_forms(*names);
  const bool settled = stamp && is_settled(*stamp);
  return std::make_shared<const DirectoryScan>(
      DirectoryScan{stamp, settled, std::move(*names), std::move(forms), std::move(handle)});
}

// The last read, while nothing can have changed the directory since.
std::shared_ptr<const DirectoryScan> unchanged_last(const Sharing& s,
                                                    const std::filesystem::path& dir) {
  // An unsettled scan is never reused, even if its stamp still matches.
  if (!s.last || !s.last->settled || s.last_dir != dir) return nullptr;
  return stamp_of(dir) == s.last->stamp ? s.last : nullptr;
}

std::shared_ptr<const DirectoryScan> read_or_reuse(Sharing& s, const std::filesystem::path& dir) {
  if (auto scan = unchanged_last(s, dir)) return scan;
  auto scan = read_whole(dir);
  // A failed read leaves the previous scan in place.
  if (scan) {
    s.last_dir = dir;
    s.last = scan;
  }
  return scan;
}

}  // namespace

std::shared_ptr<const DirectoryScan> scan_directory(const std::filesystem::path& dir) {
  Sharing& s = sharing();
  if (s.depth == 0) return read_or_reuse(s, dir);
  for (const auto& [path, scan] : s.scans) {
    if (path == dir) return scan;
  }
  auto scan = read_or_reuse(s, dir);
  // Failures are not remembered, so the next request tries again.
  if (scan) s.scans.emplace_back(dir, scan);
  return scan;
}

SharedScans::SharedScans() { ++sharing().depth; }

SharedScans::~SharedScans() {
  Sharing& s = sharing();
  // Nested objects share one list; only the end of the outermost clears it.
  if (--s.depth == 0) s.scans.clear();
}

}  // namespace dos
