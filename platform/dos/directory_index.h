#pragma once
// One host directory's names and the DOS forms they show, read once for a command that
// places many names in it, and kept up to date as it places them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/directory_scan.h"

namespace dos {

// The directory is read at most once, when a name is first asked for that is not there
// under exactly that name; from then on the index alone answers, and what the command
// adds is added to it. Another program may add a name meanwhile: a new name is therefore
// placed so that it replaces nothing (RENAME_NOREPLACE), and the name it met is added.
class DirectoryIndex {
 public:
  explicit DirectoryIndex(std::filesystem::path dir) : dir_(std::move(dir)) {}

  const std::filesystem::path& path() const { return dir_; }
  // The entry that a new entry named `host_name` would be on DOS (as entry_named): that
  // very name, else the one whose DOS form is the name's lossless form; its host path,
  // else dir / host_name, which is not there. A device's name: Error(Code::file_exists).
  std::filesystem::path entry_named(const std::string& host_name);
  // Whether the entry `host_name` is there as far as the one read and the names added
  // since tell; nullopt while the directory has not been read (or could not be).
  std::optional<bool> holds(std::string_view host_name) const;
  // A name now in the directory, placed by this command or found in the way.
  void add(std::string_view host_name);

 private:
  // Where a key is in `slots`, or the free slot where it goes.
  template <class KeyOf>
  static std::size_t probe(const std::vector<std::uint32_t>& slots, std::string_view key,
                           KeyOf key_of);
  void read();
  void index(std::uint32_t id);
  void grow();
  std::string_view name(std::uint32_t id) const;
  std::string_view form(std::uint32_t id) const;
  std::optional<std::string_view> named(std::string_view host_name) const;
  std::optional<std::string_view> shown_as(std::string_view wanted) const;

  std::filesystem::path dir_;
  std::shared_ptr<const DirectoryScan> scan_;  // the one read, null until it is made
  bool read_ = false;
  // Names added after the read, with their forms: ids from the scan's size on.
  std::vector<std::string> added_names_, added_forms_;
  // Open addressing over ids + 1 (0: a free slot); at most half of the slots are taken.
  std::vector<std::uint32_t> by_name_, by_form_;
};

}  // namespace dos
