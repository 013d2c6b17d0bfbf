/*
 * Answers which existing entry a new name would fall on, using two hash tables over one set of
 * ids: one keyed by host name, one by DOS form. An exact name is tried on the host first; the
 * first miss reads the directory and fills both tables. Later answers come from the tables, and
 * added names join them with the ids after those of the scan.
 */
#include "platform/dos/directory_index.h"

#include <sys/stat.h>
#include <bit>
#include <functional>

#include "platform/dos/dos_name.h"
#include "platform/dos/dos_path.h"

namespace dos {

// Linear probing from the key's hash. The mask needs a power-of-two size, and the loop ends only
// because a free slot always remains.
template <class KeyOf>
std::size_t DirectoryIndex::probe(const std::vector<std::uint32_t>& slots, std::string_view key,
                                  KeyOf key_of) {
  const std::size_t mask = slots.size() - 1;
  std::size_t at = std::hash<std::string_view>{}(key)&mask;
  while (slots[at] != 0 && key_of(slots[at] - 1) != key) at = (at + 1) & mask;
  return at;
}

// With 3 names in the scan, id 4 is added_names_[1]. A view of an added name holds only until the
// next add, which may move the strings.
std::string_view DirectoryIndex::name(std::uint32_t id) const {
  const std::size_t read = scan_ ? scan_->names.size() : 0;
  return id < read ? scan_->names.name(id) : std::string_view(added_names_[id - read]);
}

std::string_view DirectoryIndex::form(std::uint32_t id) const {
  const std::size_t read = scan_ ? scan_->names.size() : 0;
  return id < read ? scan_->forms.form(id) : std::string_view(added_forms_[id - read]);
}

void DirectoryIndex::index(std::uint32_t id) {
  const auto name_at = [this](std::uint32_t i) { return name(i); };
  const auto form_at = [this](std::uint32_t i) { return form(i); };
  const std::size_t name_slot = probe(by_name_, name(id), name_at);
  // A name already indexed keeps its first id, and its form is not entered again.
  if (by_name_[name_slot] != 0) return;
  by_name_[name_slot] = id + 1;
  // A form already shown keeps the entry that showed it first.
  const std::size_t form_slot = probe(by_form_, form(id), form_at);
  if (by_form_[form_slot] == 0) by_form_[form_slot] = id + 1;
}

void DirectoryIndex::grow() {
  const std::size_t total = (scan_ ? scan_->names.size() : 0) + added_names_.size();
  // Seven names need 16 slots and fit in 16; the eighth needs 18, so the size becomes 32.
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, 2 * total + 2));
  if (capacity <= by_name_.size()) return;
  by_name_.assign(capacity, 0);
  by_form_.assign(capacity, 0);
  // Slots depend on the table size, so all ids are entered afresh, in ascending order to keep the
  // first entry for each form.
  for (std::uint32_t id = 0; id < total; ++id) index(id);
}

void DirectoryIndex::read() {
  // Set even if the scan fails, so the read is not tried again; grow still allots 16 slots, which
  // probing needs.
  read_ = true;
  scan_ = scan_directory(dir_);
  grow();
}

std::optional<std::string_view> DirectoryIndex::named(std::string_view host_name) const {
  const std::uint32_t slot =
      by_name_[probe(by_name_, host_name, [this](std::uint32_t i) { return name(i); })];
  if (slot == 0) return std::nullopt;
  return name(slot - 1);
}

std::optional<std::string_view> DirectoryIndex::shown_as(std::string_view wanted) const {
  const std::uint32_t slot =
      by_form_[probe(by_form_, wanted, [this](std::uint32_t i) { return form(i); })];
  if (slot == 0) return std::nullopt;
  return name(slot - 1);
}

std::filesystem::path DirectoryIndex::entry_named(const std::string& host_name) {
  refuse_device_name(dir_, host_name);
  if (!read_) {
    // A name that is there needs no read of its directory.
    struct stat st {};
    if (::lstat((dir_ / host_name).c_str(), &st) == 0) return dir_ / host_name;
    read();
  }
  if (named(host_name)) return dir_ / host_name;
  bool lossless = false;
  const std::string wanted = base_form(host_name, &lossless);
  // A form that lost characters could match an unrelated entry, so such a name is only matched
  // exactly.
  if (lossless) {
    if (const auto existing = shown_as(wanted)) return dir_ / std::string(*existing);
  }
  return dir_ / host_name;
}

std::optional<bool> DirectoryIndex::holds(std::string_view host_name) const {
  if (!read_ || !scan_) return std::nullopt;  // not read, or it could not be
  return named(host_name).has_value();
}

void DirectoryIndex::add(std::string_view host_name) {
  // Before the read there is nothing to update: the read will find the name on the host.
  if (!read_ || named(host_name)) return;
  added_names_.emplace_back(host_name);
  added_forms_.push_back(base_form(host_name));
  const std::size_t total = (scan_ ? scan_->names.size() : 0) + added_names_.size();
  if (2 * total + 2 > by_name_.size()) {
    // Growing indexes the new name along with the rest, since it is already in added_names_.
    grow();
  } else {
    index(static_cast<std::uint32_t>(total - 1));
  }
}

}  // namespace dos
