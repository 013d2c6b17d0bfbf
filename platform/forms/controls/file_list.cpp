/*
 * Shows the files of a directory that pass a pattern and an attribute filter, reading the disk
 * lazily. The setters, refresh and revisit only record what to show and set stale_; update later
 * reads the directory, sorts the accepted files and reports the new rows to the base class. order_
 * holds positions in listing_, so the two must always be renewed together.
 */
#include "platform/forms/controls/file_list.h"

#include <algorithm>

#include "platform/dos/ascii_case.h"
#include "platform/dos/session.h"
#include "platform/forms/controls/list_path.h"
#include "platform/forms/controls/name_order.h"
#include "platform/forms/runtime_error.h"

namespace forms {

FileList::FileList(std::string name, int index)
    : ListControl(std::move(name), index), path_(dos::session().current_path()) {}

void FileList::set_path(std::string_view path) {
  // The directory is worked out before any member changes, so an error on the way leaves the list
  // as it was.
  std::string shown = directory_to_show(assigned_directory(path, path_));
  if (shown == path_) return;
  path_ = std::move(shown);
  // Set before the event, so that a handler asking for entries gets those of the new directory.
  stale_ = true;
  raise(on_path_change);
}

void FileList::set_pattern(std::string_view pattern) {
  std::string upper = dos::upper(pattern);
  // The comparison comes after the conversion: "*.exe" assigned over "*.EXE" is no change and
  // raises nothing.
  if (upper == pattern_) return;
  pattern_ = std::move(upper);
  stale_ = true;
  raise(on_pattern_change);
}

void FileList::set_filter(const Filter& filter) {
  if (filter == filter_) return;
  filter_ = filter;
  stale_ = true;
}

void FileList::revisit() {
  // The name has to be fetched first, while the rows still belong to the old path and listing.
  std::string highlighted = list(list_index());
  path_ = nearest_directory_still_there(path_);
  stale_ = true;
  if (!highlighted.empty()) highlight_after_read_ = std::move(highlighted);
}

void FileList::refresh() {
  highlight_after_read_.reset();
  path_ = directory_still_shown(path_);
  stale_ = true;
}

bool FileList::passes(std::uint8_t attributes) const {
  namespace a = dos::attr;
  // An attribute the file lacks never excludes it. One forbidden attribute is enough to: an
  // archive file that is also read-only is dropped when read_only is off.
  const auto allowed = [&](std::uint8_t bit, bool on) { return (attributes & bit) == 0 || on; };
  if ((attributes & (a::archive | a::hidden | a::read_only | a::system)) == 0)
    return filter_.normal;
  return allowed(a::archive, filter_.archive) && allowed(a::hidden, filter_.hidden) &&
         allowed(a::read_only, filter_.read_only) && allowed(a::system, filter_.system);
}

void FileList::update() const {
  if (!stale_) return;
  // Names are matched before anything else is looked at; an entry is examined further
  // only when the filter turns on its read-only bit.
  const std::uint8_t mask =
      (filter_.hidden ? dos::attr::hidden : 0) | (filter_.system ? dos::attr::system : 0);
  listing_ = read_directory(path_, {pattern_, mask, false, !filter_.read_only});
  // Cleared only after the read, so if that throws, the next update tries again.
  stale_ = false;
  sort_names();
  std::optional<std::size_t> selected;
  // The file is found by name, since its row may have changed. If it is gone, nothing is
  // highlighted.
  if (highlight_after_read_) {
    for (std::size_t row = 0; row < order_.size(); ++row)
      if (row_text(row) == *highlight_after_read_) selected = row;
    highlight_after_read_.reset();
  }
  rows_read(order_.size(), selected, 0);
}

void FileList::sort_names() const {
  std::vector<std::uint32_t> listed;
  listed.reserve(listing_->size());
  for (std::size_t i = 0; i < listing_->size(); ++i)
    if (passes(listing_->attributes(i))) listed.push_back(static_cast<std::uint32_t>(i));
  order_ = name_order(*listing_, listed);
}

int FileList::list_index() const {
  const auto selected = view().selected();
  return selected ? static_cast<int>(*selected) : -1;
}

void FileList::set_list_index(int entry) {
  if (entry < 0 || entry >= list_count()) throw RuntimeError(Code::invalid_property_value);
  move_to(static_cast<std::size_t>(entry));
}

int FileList::list_count() const { return static_cast<int>(view().count()); }

std::string FileList::list(int entry) const {
  // This also covers the -1 of list_index, which makes file_name empty when nothing is
  // highlighted.
  if (entry < 0 || entry >= list_count()) return {};
  return std::string(row_text(static_cast<std::size_t>(entry)));
}

std::string_view FileList::row_text(std::size_t row) const { return listing_->name(order_[row]); }

}  // namespace forms
