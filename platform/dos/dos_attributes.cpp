#include "platform/dos/dos_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/dos/attributes.h"
#include "platform/dos/error.h"
#include "platform/dos/text_file.h"

namespace dos {
namespace {

constexpr std::uint8_t stored_bits = attr::hidden | attr::system | attr::archive;
// What this system writes of an entry's attributes: all it knows, as servers do.
constexpr std::uint8_t written_bits =
    attr::read_only | attr::hidden | attr::system | attr::directory | attr::archive;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The whole value of the attribute that `get(buffer, size)` reads as getxattr does;
// nothing where there is none.
template <typename Get>
std::optional<std::string> attribute_value(const Get& get) {
  std::array<char, 64> small{};
  const ssize_t n = get(small.data(), small.size());
  if (n >= 0) return std::string(small.data(), static_cast<std::size_t>(n));
  if (errno != ERANGE) return std::nullopt;
  // A server's record follows the text: read it all, whatever its size now.
  for (int tries = 0; tries < 4; ++tries) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = get(value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> attribute_value(const std::string& path) {
  return attribute_value([&](char* value, std::size_t size) {
    return ::getxattr(path.c_str(), dos_attributes_name, value, size);
  });
}

// getxattrat's record of the value asked for.
struct XattrArgs {
  std::uint64_t value = 0;
  std::uint32_t size = 0;
  std::uint32_t flags = 0;
};

ssize_t get_attribute_at(int dir, const char* name, char* value, std::size_t size) {
  XattrArgs args{reinterpret_cast<std::uintptr_t>(value), static_cast<std::uint32_t>(size), 0};
  return ::syscall(getxattrat_call, dir, name, 0, dos_attributes_name, &args, sizeof args);
}

[[noreturn]] void denied() { throw Error(Code::attributes_denied); }

// The entry's attributes as they show, from its pinned inode.
std::uint8_t shown_attributes(const struct stat& st, const std::filesystem::path& host,
                              const std::optional<StoredAttributes>& stored) {
  const std::string name = host.filename().native();
  return with_stored_attributes(attributes_of(st, name), name.starts_with('.'), stored);
}

// An entry held by an O_PATH descriptor, changed through its /proc name, so that what is
// changed is the inode that was looked at even when a link is put in its place meanwhile.
class PinnedEntry {
 public:
  explicit PinnedEntry(const std::filesystem::path& host)
      : fd_(::open(host.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC)),
        proc_("/proc/self/fd/" + std::to_string(fd_.fd())) {
    if (!fd_.is_open() || ::fstat(fd_.fd(), &st_) != 0) throw Error(Code::file_not_found);
  }
  const struct stat& status() const { return st_; }
  const std::string& proc_name() const { return proc_; }
  bool set_value(const std::string& value) const {
    return ::setxattr(proc_.c_str(), dos_attributes_name, value.data(), value.size(), 0) == 0;
  }
  void restore_value(const std::optional<std::string>& old) const {
    if (old) {
      ::setxattr(proc_.c_str(), dos_attributes_name, old->data(), old->size(), 0);
    } else {
      ::removexattr(proc_.c_str(), dos_attributes_name);
    }
  }
  bool set_mode(mode_t mode) const { return ::chmod(proc_.c_str(), mode) == 0; }

 private:
  File fd_;
  std::string proc_;
  struct stat st_ {};
};

}  // namespace

std::optional<StoredAttributes> parse_stored_attributes(std::string_view value) {
  const std::size_t nul = value.find('\0');
  std::string_view text = value.substr(0, nul);
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::uint32_t bits = 0;
  for (const char c : text) {
    const int digit = hex_digit(c);
    if (digit < 0) return std::nullopt;
    bits = bits * 16 + static_cast<std::uint32_t>(digit);
  }
  return StoredAttributes{static_cast<std::uint8_t>(bits & 0xFF),
                          nul != std::string_view::npos && nul + 1 < value.size()};
}

std::string stored_attributes_value(std::uint8_t bits) {
  std::array<char, 8> text{};
  const int n = std::snprintf(text.data(), text.size(), "0x%x", static_cast<unsigned>(bits));
  std::string value(text.data(), static_cast<std::size_t>(n));
  value += '\0';
  return value;
}

std::optional<StoredAttributes> read_stored_attributes(const std::filesystem::path& host) {
  const auto value = attribute_value(host.native());
  if (!value) return std::nullopt;
  return parse_stored_attributes(*value);
}

std::optional<StoredAttributes> StoredAttributesReader::read(std::string_view name) {
  if (relative_ && dir_ >= 0) {
    name_.assign(name);
    const auto value = attribute_value([&](char* buffer, std::size_t size) {
      return get_attribute_at(dir_, name_.c_str(), buffer, size);
    });
    if (value) return parse_stored_attributes(*value);
    // An older kernel has no such call (and a filter of calls may say it is not allowed).
    if (errno != ENOSYS && errno != EPERM) return std::nullopt;
    relative_ = false;
  }
  return read_stored_attributes(host_ / name);
}

std::uint8_t with_stored_attributes(std::uint8_t own, bool dot_name,
                                    const std::optional<StoredAttributes>& stored) {
  if (!stored) return own;
  std::uint8_t shown = (own & ~stored_bits) | (stored->bits & stored_bits);
  if (dot_name) shown |= attr::hidden;
  return shown;
}

void change_attributes(const std::filesystem::path& host, AttributeChange change) {
  const PinnedEntry entry(host);
  const struct stat& st = entry.status();
  if (S_ISLNK(st.st_mode)) denied();
  const std::optional<std::string> old_value = attribute_value(entry.proc_name());
  const std::optional<StoredAttributes> stored =
      old_value ? parse_stored_attributes(*old_value) : std::nullopt;
  if (old_value && (!stored || stored->record_follows)) denied();  // a server's own record
  const std::uint8_t now = shown_attributes(st, host, stored);
  const std::uint8_t wanted = static_cast<std::uint8_t>((now | change.set) & ~change.clear);
  // The value is written where a stored bit changes, and kept in step where there is one.
  const bool write_value = ((now ^ wanted) & stored_bits) != 0 || (stored && now != wanted);
  const bool read_only_now = (now & attr::read_only) != 0;
  const bool read_only_wanted = (wanted & attr::read_only) != 0;
  const mode_t mode = st.st_mode & 07777;
  // The write bit comes first where the value needs it (as on DOS, a read-only file's
  // other attributes may change) or where read-only goes; read-only for everyone, not for
  // the owner alone, comes last.
  mode_t current = mode;
  if (read_only_now && (write_value || !read_only_wanted)) {
    if (!entry.set_mode(mode | S_IWUSR)) denied();
    current = mode | S_IWUSR;
  }
  if (write_value && !entry.set_value(stored_attributes_value(wanted & written_bits))) {
    entry.set_mode(mode);
    denied();
  }
  const mode_t final_mode = read_only_wanted ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : current;
  if (final_mode != current && !entry.set_mode(final_mode)) {
    if (write_value) entry.restore_value(old_value);
    entry.set_mode(mode);
    denied();
  }
}

}  // namespace dos
