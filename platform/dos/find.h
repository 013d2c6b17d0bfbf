#pragma once
// Finding directory entries: an entry's attributes, wild-card patterns, a directory's
// listing in DOS forms, and the first entry a pattern path matches.

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/attributes.h"

namespace dos {

class HostDirectory;
class DirectoryForms;

// Those of the entry `host` (symbolic links followed), user.DOSATTRIB included. Throws
// Error("File not found") when there is no such entry.
std::uint8_t attributes_of(const std::filesystem::path& host);

// Whether a DOS name matches one of `patterns` (';' between them): '*' any run of
// characters, '?' any one or, where the name's part (its name or its extension) has
// ended, none ("??.TXT" matches A.TXT and AB.TXT), letters in either case; a name without a '.'
// also matches as if it ended in one, so "*.*" matches every name and "*." those without an
// extension.
bool matches(std::string_view name, std::string_view patterns);

// What a listing takes: entries whose DOS form matches `patterns`; hidden, system and
// directory entries only when their bit is in `mask` (read-only and archive always), as
// find-first does. `directories_only` leaves files out. Without `details` no entry is
// looked at beyond what the directory itself tells (its type) and its user.DOSATTRIB, so
// attributes then hold only directory, hidden, system and archive, and sizes and times are 0.
// With `dot_times` the listing also tells the times of "." and "..".
struct Select {
  std::string_view patterns = "*.*";
  std::uint8_t mask = 0;
  bool directories_only = false;
  bool details = false;
  bool dot_times = false;
};

// One directory read once, its entries in the order the disk gives them ("." and ".."
// left out), stored compactly: the DOS form shown for each and the host name behind it.
class Listing {
 public:
  const std::string& directory() const { return directory_; }  // shown: "C:\\MENU"
  const std::filesystem::path& host_directory() const { return host_directory_; }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::string_view name(std::size_t i) const;  // the DOS form shown
  std::string_view host_name(std::size_t i) const;
  std::filesystem::path host_path(std::size_t i) const;
  std::string path(std::size_t i) const;             // shown absolute: "C:\\MENU\\X.EXE"
  std::string path_of(std::string_view form) const;  // the same for a form of the directory
  std::uint8_t attributes(std::size_t i) const { return entries_[i].attributes; }
  std::uint64_t file_size(std::size_t i) const;  // 0 without details
  std::time_t time(std::size_t i) const;         // 0 without details
  // The times of the directory itself and of its parent; 0 without dot_times.
  std::time_t directory_time() const { return directory_time_; }
  std::time_t parent_time() const { return parent_time_; }

  void sort_by_name();                                                 // by DOS form, byte order
  std::optional<std::size_t> index_of(std::string_view wanted) const;  // by DOS form, either case

 private:
  friend Listing list_host_directory(std::string shown, const std::filesystem::path& host,
                                     const Select& select);
  friend class TreeWalk;
  // The entries of `names` (with their forms) that `select` takes, looked at through the
  // open directory `dir`; the indices of those taken.
  std::vector<std::uint32_t> take(const HostDirectory& names, const DirectoryForms& forms, int dir,
                                  const Select& select);
  // The times of "." and "..", looked at through the open directory `dir`, whose own
  // status `self` is.
  void note_dot_times(int dir, const struct stat& self);
  struct Entry {
    std::uint32_t name = 0;  // offset of the DOS form in text_
    std::uint32_t host = 0;  // offset of the host name in text_ (== name when equal)
    std::uint16_t name_length = 0;
    std::uint16_t host_length = 0;
    std::uint8_t attributes = 0;
  };
  std::string directory_;
  std::filesystem::path host_directory_;
  std::string text_;
  std::vector<Entry> entries_;
  std::vector<std::uint64_t> sizes_;  // with details only
  std::vector<std::time_t> times_;    // with details only
  std::time_t directory_time_ = 0;
  std::time_t parent_time_ = 0;
};

// Lists a DOS directory ("C:\\MENU", "..", ""). Throws Error("Path not found") when it
// does not exist; one that exists but may not be read gives no entries. The forms shown
// are remembered, so that the names and paths of the listing resolve to its entries.
std::shared_ptr<const Listing> list_directory(std::string_view dos_directory,
                                              const Select& select = {});
// The same for a host directory, shown as `shown` ("C:\\MENU").
Listing list_host_directory(std::string shown, const std::filesystem::path& host,
                            const Select& select);

// A directory tree walked by open directories: `dos_directory` resolved once, then each
// directory below opened relative to its parent (openat; its entries looked at by
// fstatat, by the names it gives) and shown as its parent's DOS path and its form.
// `visit` gets each directory's listing of the entries `select` takes; then its
// subdirectories are entered in the order of their DOS forms, but those with an attribute
// of `skip`. A linked directory is listed but not entered, and no directory is entered
// twice; one that may not be read or searched is left out. `visit` returns false to stop.
// Throws Error("Path not found") when `dos_directory` is not a directory.
void walk_directories(std::string_view dos_directory, const Select& select, std::uint8_t skip,
                      const std::function<bool(const Listing&)>& visit);

// One entry found.
struct FoundEntry {
  std::string name;  // DOS form
  std::filesystem::path host;
  std::uint8_t attributes = 0;
  std::uint64_t size = 0;
  std::time_t time = 0;
};

// Find-first/find-next: `pattern_path` is a DOS path whose last component may hold wild
// cards ("C:\\MENU\\*.EXE"), `mask` as in Select. The directory is read once, at
// construction; Error("Path not found") when it does not exist.
class Find {
 public:
  Find(std::string_view pattern_path, std::uint8_t mask);
  std::optional<FoundEntry> next();  // the first call gives the first entry

 private:
  std::shared_ptr<const Listing> listing_;  // for a pattern with wild cards
  std::optional<FoundEntry> single_;        // for a plain name
  std::size_t next_ = 0;
};

// The first entry of Find(pattern_path, mask), or nullopt (also for a missing directory).
std::optional<FoundEntry> find_first(std::string_view pattern_path, std::uint8_t mask);

// The attributes find-first gives the one entry a DOS path names (whatever they are),
// without making its DOS form, which may take a read of the whole directory; nullopt
// when there is no such entry (also for a missing directory or a wild card).
std::optional<std::uint8_t> entry_attributes(std::string_view dos_path);

}  // namespace dos
