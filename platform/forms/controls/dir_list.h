#pragma once
// The directory list control.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/find.h"
#include "platform/forms/controls/list_control.h"

namespace forms {

// A directory list: its path as a tree, one entry for each level from the root down to the
// path (each one step deeper), then the subdirectories of the path one step deeper again,
// hidden ones included, in name order. A directory that may not be read shows no
// subdirectories.
//
// Entries are numbered from the current-directory entry (the path itself), which is -1:
// its subdirectories 0, 1, 2 ..., its parent -2, the grandparent -3 ... up to the root.
// The list entry of a number is the full path of its directory ("C:\\", "C:\\MENU"), empty
// for a number that stands for none.
//
// Change: the path changed to another directory, by an assignment (inside it) or by a
// double-click on an entry; the list then has its current-directory entry highlighted.
class DirList : public ListControl {
 public:
  // Shows the current directory of the current drive, as it is when the list is made.
  explicit DirList(std::string name, int index = -1);

  EventHandler<> on_change;

  // "C:\\MENU": absolute, as DOS shows it, no backslash at the end but for a root.
  const std::string& path() const { return path_; }
  // A path, or a bare drive (see assigned_directory). The list is re-read and its
  // current-directory entry highlighted; change comes, inside the assignment, when the
  // directory is another one. Errors: "Device unavailable", "Path not found".
  void set_path(std::string_view path);

  // The highlighted entry; setting another entry raises click ("Invalid property value"
  // for a number that stands for none).
  int list_index() const;
  void set_list_index(int entry);
  // The number of subdirectories.
  int list_count() const;
  std::string list(int entry) const;

  // Reads the directory again and highlights the current-directory entry; no event.
  // "Path not found" when the path no longer exists.
  void refresh();
  // Reads the directory again after a program that may have changed the disk (the prompt
  // of "Shell to Dos"): the path kept, or where it is gone the nearest directory above it
  // that is still there; the highlighted entry kept where it is still listed, else the
  // current-directory entry; no event.
  void revisit();

 protected:
  void update() const override;
  std::string_view row_text(std::size_t row) const override;
  int row_indent(std::size_t row) const override;
  void double_clicked() override;

 private:
  // A level of the path: its list entry is path_[0, end), its name path_[begin, end).
  struct Level {
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  void show(std::string shown);
  std::size_t levels() const { return levels_.size(); }
  // The row of an entry number, if it stands for an entry.
  std::optional<std::size_t> row_of(int entry) const;
  // The full path a row stands for.
  std::string row_path(std::size_t row) const;

  std::string path_;
  std::vector<Level> levels_;
  mutable std::shared_ptr<const dos::Listing> subdirectories_;
  mutable std::vector<std::uint32_t> order_;  // the entries of subdirectories_, in name order
  mutable bool stale_ = true;
  mutable std::optional<std::string> highlight_after_read_;  // a list entry to highlight
};

}  // namespace forms
