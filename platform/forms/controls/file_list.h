#pragma once
// The file list control.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/find.h"
#include "platform/forms/controls/list_control.h"

namespace forms {

// A file list: the names of the files in its path that match its pattern and pass its
// attribute filter, in name order, without duplicates. Directories are never listed.
class FileList : public ListControl {
 public:
  // Lists the current directory of the current drive, as it is when the list is made,
  // with the pattern "*.*"; it is read when first needed.
  explicit FileList(std::string name, int index = -1);

  // Raised inside the assignment when the path or the pattern changed.
  EventHandler<> on_path_change;
  EventHandler<> on_pattern_change;

  // The directory listed, as DOS shows it ("C:\\MENU").
  const std::string& path() const { return path_; }
  // A path, or a bare drive (see assigned_directory). Another directory is read anew, with
  // no entry highlighted. Errors: "Device unavailable", "Path not found".
  void set_path(std::string_view path);

  // Patterns with wild cards, ';' between them ("*.EXE;*.COM"), stored in upper case.
  const std::string& pattern() const { return pattern_; }
  void set_pattern(std::string_view pattern);

  // The attribute filter: a file is listed when each attribute it has (archive, hidden,
  // read-only, system) is allowed, and a file with none of them when normal files are.
  // By default archive, normal and read-only files are listed, hidden and system files not.
  struct Filter {
    bool archive = true;
    bool hidden = false;
    bool normal = true;
    bool read_only = true;
    bool system = false;
    friend bool operator==(const Filter&, const Filter&) = default;
  };
  const Filter& filter() const { return filter_; }
  void set_filter(const Filter& filter);

  // The highlighted entry, -1 for none; setting another entry raises click ("Invalid
  // property value" for a number that stands for none).
  int list_index() const;
  void set_list_index(int entry);
  int list_count() const;
  // The name of entry `entry`, empty for a number that stands for none.
  std::string list(int entry) const;
  // The highlighted name, empty when none is.
  std::string file_name() const { return list(list_index()); }

  // Reads the directory again, no entry highlighted; no event. "Path not found" when the
  // path no longer exists.
  void refresh();
  // Reads the directory again after a program that may have changed the disk: the path
  // kept, or where it is gone the nearest directory above it that is still there; the
  // highlighted file kept where it is still listed; no event.
  void revisit();

 protected:
  void update() const override;
  std::string_view row_text(std::size_t row) const override;

 private:
  bool passes(std::uint8_t attributes) const;
  void sort_names() const;

  std::string path_;
  std::string pattern_ = "*.*";
  Filter filter_;
  mutable std::shared_ptr<const dos::Listing> listing_;
  mutable std::vector<std::uint32_t> order_;  // the entries of listing_ listed, in name order
  mutable bool stale_ = true;
  mutable std::optional<std::string> highlight_after_read_;  // a file to highlight
};

}  // namespace forms
