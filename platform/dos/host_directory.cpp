#include "platform/dos/host_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/dos/file.h"
#include "platform/dos/new_file.h"

namespace dos {

std::vector<std::string_view> HostDirectory::names() const {
  std::vector<std::string_view> out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) out.push_back(name(i));
  return out;
}

void HostDirectory::add(std::string_view name, unsigned char type) {
  text_.append(name);
  starts_.push_back(static_cast<std::uint32_t>(text_.size()));
  types_.push_back(type);
}

void HostDirectory::reserve(std::size_t names, std::size_t bytes) {
  text_.reserve(bytes);
  starts_.reserve(names + 1);
  types_.reserve(names);
}

namespace {

// How much a directory of `st` may hold, from its size: an estimate, generous where the file
// system tells (a directory's size counts its names and more; no record is below 12 bytes)
// and bounded, since room reserved costs memory only once it is used.
void reserve_for(HostDirectory& listing, const struct stat& st) {
  constexpr std::size_t most = 64 << 20;
  const auto bytes = std::min(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), most);
  listing.reserve(bytes / 12, bytes);
}

}  // namespace

void HostDirectory::add_records(const char* records, std::size_t size) {
  std::size_t end = starts_.back();
  // Each name is shorter than its record, and names are copied a word at a time: the text
  // grows ahead of them, by what is new only, and is cut to them once all are read.
  constexpr std::size_t word = sizeof(std::uint64_t);
  if (text_.size() < end + size + word) text_.resize(end + size + word);
  for (std::size_t at = 0; at < size;) {
    const auto* entry = reinterpret_cast<const dirent64*>(records + at);
    at += entry->d_reclen;
    const char* name = entry->d_name;
    const std::size_t length = std::strlen(name);
    if (name[0] == '.' && (length == 1 || (length == 2 && name[1] == '.'))) continue;
    for (std::size_t k = 0; k < length; k += word)
      std::memcpy(text_.data() + end + k, name + k, word);
    end += length;
    starts_.push_back(static_cast<std::uint32_t>(end));
    types_.push_back(entry->d_type);
  }
}

void HostDirectory::remove_left_over(int dir) {
  // The names lie in one text: a temporary's prefix is looked for in the whole of it.
  constexpr std::string_view prefix = ".zantor-";
  std::vector<std::size_t> removed;
  const std::string_view text = text_;
  for (std::size_t at = text.find(prefix); at != std::string_view::npos;
       at = text.find(prefix, at + 1)) {
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), at);
    const auto i = static_cast<std::size_t>(next - starts_.begin()) - 1;
    if (starts_[i] == at && dos::remove_left_over(dir, std::string(name(i)))) removed.push_back(i);
  }
  if (removed.empty()) return;
  HostDirectory kept;
  kept.reserve(size() - removed.size(), text_.size());
  for (std::size_t i = 0, r = 0; i < size(); ++i) {
    if (r < removed.size() && removed[r] == i) {
      ++r;
    } else {
      kept.add(name(i), type(i));
    }
  }
  *this = std::move(kept);
}

std::optional<HostDirectory> read_host_directory(const std::filesystem::path& dir) {
  const File handle(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!handle.is_open()) return std::nullopt;
  return read_open_directory(handle.fd());
}

std::optional<HostDirectory> read_open_directory(int dir) {
  struct stat st {};
  if (::fstat(dir, &st) != 0) st = {};
  return read_open_directory(dir, st);
}

std::optional<HostDirectory> read_open_directory(int dir, const struct stat& status) {
  HostDirectory listing;
  reserve_for(listing, status);
  // The entries come many at a time, as the host's records; 8 bytes more to read words.
  // The room is not cleared first: a tree's walk reads hundreds of small directories.
  constexpr std::size_t size = 64 << 10;
  constexpr std::size_t slack = 8;
  const auto records = std::make_unique_for_overwrite<char[]>(size + slack);
  while (true) {
    const ssize_t got = ::getdents64(dir, records.get(), size);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    listing.add_records(records.get(), static_cast<std::size_t>(got));
  }
  listing.text_.resize(listing.starts_.back());
  listing.remove_left_over(dir);
  return listing;
}

std::optional<DirectoryStamp> stamp_of(const std::filesystem::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return std::nullopt;
  return DirectoryStamp{
      st.st_dev, st.st_ino,
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool is_settled(const DirectoryStamp& stamp) {
  constexpr std::int64_t clock_slack_ns = 2'000'000'000;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t now_ns = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  return now_ns - stamp.modified_ns > clock_slack_ns;
}

bool host_is_directory(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool may_read(const std::filesystem::path& dir) {
  return ::faccessat(AT_FDCWD, dir.c_str(), R_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace dos
