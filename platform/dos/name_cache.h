#pragma once
// The DOS forms this process has shown for host names, by directory.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/directory_scan.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/host_directory.h"

namespace dos {

// The DOS forms this process has shown for host names, by directory, so that a name or
// path it produced resolves to exactly the entry it came from without reading the
// directory again. Only names whose form differs from the name are kept (a name that is
// its own form always keeps it). Part of the session's state: one per process.
class NameCache {
 public:
  enum class Known { unknown, found, absent };

  // Remembers, for `dir` as it was at `stamp`, the forms of the names of `names` whose
  // indices are `picked` (their forms `forms`), where they differ from the names.
  // `complete`: these are all such names of the directory.
  void remember(const std::filesystem::path& dir, const DirectoryStamp& stamp,
                const HostDirectory& names, const DirectoryForms& forms,
                const std::vector<std::uint32_t>& picked, bool complete);
  // absent: the directory is unchanged and no name of it has that form (or, for
  // form_of, the name's form is its base form).
  Known host_name_of(const std::filesystem::path& dir, std::string_view form,
                     std::string& host_name) const;
  Known form_of(const std::filesystem::path& dir, std::string_view host_name,
                std::string& form) const;
  void clear();

 private:
  // The forms of one directory, found by form and by name through hash tables. These are
  // made at the first lookup: most listings are never looked up by name.
  class Table {
   public:
    Table(const DirectoryStamp& stamp, bool complete) : stamp_(stamp), complete_(complete) {}
    const DirectoryStamp& stamp() const { return stamp_; }
    bool complete() const { return complete_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // Room for `count` entries in all, and for `bytes` more of their forms and names.
    void reserve(std::size_t count, std::size_t bytes);
    // Adds a name and its form, unless the name is known.
    void add(std::string_view form, std::string_view name);
    // Adds a name the table does not hold yet, and its form.
    void add_new(std::string_view form, std::string_view name);
    std::optional<std::string_view> name_of(std::string_view form) const;
    std::optional<std::string_view> form_of(std::string_view name) const;

   private:
    struct Entry {
      std::uint32_t at;  // the form in text_, the name right behind it
      std::uint16_t form_length;
      std::uint16_t name_length;
    };
    std::string_view form(const Entry& e) const {
      return std::string_view(text_).substr(e.at, e.form_length);
    }
    std::string_view name(const Entry& e) const {
      return std::string_view(text_).substr(e.at + e.form_length, e.name_length);
    }
    // Puts the entries added since the last lookup into the hash tables.
    void index() const;

    DirectoryStamp stamp_;
    bool complete_;
    std::string text_;
    std::vector<Entry> entries_;
    // Open addressing: an entry's index + 1 in the slot its key's hash picks or after
    // it, 0 in a free slot; at most half of the slots are taken. The first `indexed_`
    // entries are in them.
    mutable std::vector<std::uint32_t> by_form_, by_name_;
    mutable std::size_t indexed_ = 0;
  };
  static constexpr std::size_t max_tables = 32;
  std::unordered_map<std::string, Table> tables_;
  std::deque<std::string> order_;
};

NameCache& name_cache();

// A directory holding more names than this keeps only the forms it showed.
inline constexpr std::size_t max_names_remembered_whole = 10'000;

// Looks up DOS path components in one host directory, reading it at most once: the exact
// host name first, then a form this process showed, then the entry whose DOS form matches.
// A component with a byte above 0x7F (code page 437) looks for the entry shown so first and
// takes a host name of the same bytes only when there is none.
class DirectoryLookup {
 public:
  explicit DirectoryLookup(std::filesystem::path dir) : dir_(std::move(dir)) {}
  std::optional<std::string> host_name(std::string_view component);

 private:
  // The directory read whole, once; null when it cannot be read or stamped.
  const DirectoryScan* scan();
  // The entry whose DOS form is `form`.
  std::optional<std::string> shown_as(const std::string& form);

  std::filesystem::path dir_;
  std::shared_ptr<const DirectoryScan> scan_;
  bool scanned_ = false;
};

// The host name in `dir` that one DOS path component names, as DirectoryLookup finds it.
std::optional<std::string> host_name_in(const std::filesystem::path& dir,
                                        std::string_view component);

// The DOS form a host name shows in its directory (unique there).
std::string form_in(const std::filesystem::path& dir, std::string_view host_name);

// "\\A\\B" for `relative` below the host directory `root` ("\\" for the root itself).
std::string shown_below(const std::filesystem::path& root, const std::filesystem::path& relative);

// Remembers the forms of a directory read whole (`shown`: the indices of the entries
// produced; all of them are remembered when the directory is small enough).
void remember_forms(const std::filesystem::path& dir, const DirectoryStamp& stamp,
                    const HostDirectory& names, const DirectoryForms& forms,
                    const std::vector<std::uint32_t>& shown);

}  // namespace dos
