/*
 * Keeps a path cut into levels and, below them, the path's subdirectories, as one run of rows.
 * show() stores a path and only marks the list stale; update() reads the disk later and settles
 * which row is highlighted. Rows count from 0 at the root, while callers use entry numbers
 * relative to the path's own row; row_of and list_index convert between the two.
 */
#include "platform/forms/controls/dir_list.h"

#include "platform/dos/session.h"
#include "platform/forms/controls/list_path.h"
#include "platform/forms/controls/name_order.h"
#include "platform/forms/runtime_error.h"

namespace forms {
namespace {

// Every subdirectory, hidden ones too, looking at nothing but what the directory tells.
constexpr dos::Select subdirectories{
    "*", dos::attr::hidden | dos::attr::system | dos::attr::directory, true, false};

}  // namespace

DirList::DirList(std::string name, int index) : ListControl(std::move(name), index) {
  show(dos::session().current_path());
}

void DirList::show(std::string shown) {
  path_ = std::move(shown);
  levels_.clear();
  // "C:\\" is the root's entry and name; each further component ends a level.
  std::size_t begin = 0, end = std::min<std::size_t>(3, path_.size());
  // For C:\MENU\BIN the levels come out as {0, 3}, {3, 7} and {8, 11}: the root keeps its
  // backslash, the others leave it out.
  levels_.push_back({begin, end});
  while (end < path_.size()) {
    begin = end + (path_[end] == '\\' ? 1 : 0);
    end = std::min(path_.find('\\', begin), path_.size());
    levels_.push_back({begin, end});
  }
  stale_ = true;
}

void DirList::update() const {
  if (!stale_) return;
  subdirectories_ = read_directory(path_, subdirectories);
  std::vector<std::uint32_t> all(subdirectories_->size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint32_t>(i);
  // Sorts indexes, not names: row_path and row_text reach the listing through order_. Both must be
  // filled before row_path runs below.
  order_ = name_order(*subdirectories_, all);
  stale_ = false;
  const std::size_t current = levels() - 1;
  const std::size_t rows = levels() + order_.size();
  std::size_t selected = current;
  if (highlight_after_read_) {
    for (std::size_t row = 0; row < rows; ++row)
      if (row_path(row) == *highlight_after_read_) selected = row;
    highlight_after_read_.reset();
  }
  // The parent stays in view above the current directory.
  rows_read(rows, selected, current > 0 ? current - 1 : 0);
}

void DirList::set_path(std::string_view path) {
  std::string shown = directory_to_show(assigned_directory(path, path_));
  if (shown == path_) return;
  show(std::move(shown));
  raise(on_change);
}

void DirList::refresh() {
  // Drops a highlight left by a revisit() whose read has not happened yet.
  highlight_after_read_.reset();
  show(directory_still_shown(path_));
}

void DirList::revisit() {
  // Taken before show(), which replaces the path and levels that the entry number is counted from.
  std::string highlighted = list(list_index());
  show(nearest_directory_still_there(path_));
  highlight_after_read_ = std::move(highlighted);
}

std::optional<std::size_t> DirList::row_of(int entry) const {
  // With C:\MENU there are two levels, so entry -2 is row 0, -1 is row 1 and 0 is row 2.
  const long row = static_cast<long>(levels()) + entry;
  if (row < 0 || row >= static_cast<long>(view().count())) return std::nullopt;
  return static_cast<std::size_t>(row);
}

int DirList::list_index() const {
  const auto selected = view().selected();
  return selected ? static_cast<int>(*selected) - static_cast<int>(levels()) : -1;
}

void DirList::set_list_index(int entry) {
  const auto row = row_of(entry);
  if (!row) throw RuntimeError(Code::invalid_property_value);
  move_to(*row);
}

int DirList::list_count() const {
  update();
  return static_cast<int>(order_.size());
}

std::string DirList::list(int entry) const {
  const auto row = row_of(entry);
  return row ? row_path(*row) : std::string();
}

std::string DirList::row_path(std::size_t row) const {
  if (row < levels()) return path_.substr(0, levels_[row].end);
  return subdirectories_->path(order_[row - levels()]);
}

std::string_view DirList::row_text(std::size_t row) const {
  if (row < levels())
    return std::string_view(path_).substr(levels_[row].begin,
                                          levels_[row].end - levels_[row].begin);
  return subdirectories_->name(order_[row - levels()]);
}

int DirList::row_indent(std::size_t row) const {
  return static_cast<int>(row < levels() ? row : levels());
}

void DirList::double_clicked() {
  // A change of path is raised before the double-click; on the path's own entry only the
  // double-click is raised.
  set_path(list(list_index()));
  raise(on_dbl_click);
}

}  // namespace forms
