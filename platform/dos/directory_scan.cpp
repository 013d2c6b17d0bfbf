#include "platform/dos/directory_scan.h"

#include <utility>

#include "platform/dos/dos_name.h"

namespace dos {
namespace {

struct Sharing {
  int depth = 0;
  std::vector<std::pair<std::filesystem::path, std::shared_ptr<const DirectoryScan>>> scans;
};

Sharing& sharing() {
  static Sharing state;
  return state;
}

std::shared_ptr<const DirectoryScan> read_whole(const std::filesystem::path& dir) {
  auto stamp = stamp_of(dir);
  auto names = read_host_directory(dir);
  if (!names) return nullptr;
  auto forms = unique_forms(names->names());
  return std::make_shared<const DirectoryScan>(
      DirectoryScan{stamp, std::move(*names), std::move(forms)});
}

}  // namespace

std::shared_ptr<const DirectoryScan> scan_directory(const std::filesystem::path& dir) {
  Sharing& s = sharing();
  if (s.depth == 0) return read_whole(dir);
  for (const auto& [path, scan] : s.scans) {
    if (path == dir) return scan;
  }
  auto scan = read_whole(dir);
  if (scan) s.scans.emplace_back(dir, scan);
  return scan;
}

SharedScans::SharedScans() { ++sharing().depth; }

SharedScans::~SharedScans() {
  Sharing& s = sharing();
  if (--s.depth == 0) s.scans.clear();
}

}  // namespace dos
