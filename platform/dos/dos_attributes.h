#pragma once
// The DOS attributes an entry keeps beyond what its mode and name tell: the extended
// attribute user.DOSATTRIB, a hexadecimal text ending in NUL ("0x22\0": hidden and archive)
// as file servers for DOS clients write it, possibly followed by a binary record of theirs.
// Its hidden, system and archive bits hold where it is there; read-only is the owner's write
// bit, and a name that begins with '.' is hidden whatever the text says.

#include <sys/syscall.h>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

inline constexpr const char* dos_attributes_name = "user.DOSATTRIB";

// getxattrat(2) (Linux 6.13), which the C library may not wrap yet: the number every
// architecture but Alpha gives it.
#ifdef SYS_getxattrat
inline constexpr long getxattrat_call = SYS_getxattrat;
#elif defined(__alpha__)
inline constexpr long getxattrat_call = 574;
#else
inline constexpr long getxattrat_call = 464;
#endif

// What a user.DOSATTRIB value says.
struct StoredAttributes {
  std::uint8_t bits = 0;
  bool record_follows = false;  // bytes after the text's NUL: a server's record
};

// The value taken apart: nothing when it is no hexadecimal text ("0x21", "21") ended by NUL.
std::optional<StoredAttributes> parse_stored_attributes(std::string_view value);
// The value this system writes for `bits`: the text and its NUL alone ("0x21\0").
std::string stored_attributes_value(std::uint8_t bits);

// The attribute of `host` (links followed); nothing where there is none or it says nothing
// this system can read (no such entry, no user attributes on that file system).
std::optional<StoredAttributes> read_stored_attributes(const std::filesystem::path& host);

// The same for many entries of one directory, open as `dir` (a host directory `host`):
// each read relative to the open directory by the entry's name (getxattrat), which spares
// the kernel the walk of the whole path, or by its path where the kernel has no such call.
class StoredAttributesReader {
 public:
  StoredAttributesReader(int dir, const std::filesystem::path& host) : dir_(dir), host_(host) {}
  std::optional<StoredAttributes> read(std::string_view name);

 private:
  int dir_;
  const std::filesystem::path& host_;
  bool relative_ = true;  // until the kernel says it has no getxattrat
  std::string name_;      // the name ended by NUL
};

// The attributes an entry shows, from those its mode and name give (`own`) and what its
// user.DOSATTRIB says: hidden, system and archive as stored, a leading dot hidden still.
std::uint8_t with_stored_attributes(std::uint8_t own, bool dot_name,
                                    const std::optional<StoredAttributes>& stored);

// What ATTRIB asks of an entry: bits to set and bits to clear (read-only, hidden, system,
// archive).
struct AttributeChange {
  std::uint8_t set = 0;
  std::uint8_t clear = 0;
  bool empty() const { return set == 0 && clear == 0; }
};

// Changes the attributes of the entry `host` (not through a link). Read-only set clears
// every write bit, cleared gives the owner's back; hidden, system and archive are written to
// user.DOSATTRIB when they change. As a user attribute needs write permission, it is set before the
// write bit goes and after it comes back; where it cannot be set (a link, a FIFO, a file system
// without user attributes, a file of another user, a server's record after the text) nothing is
// changed and Error("Access denied") is thrown.
void change_attributes(const std::filesystem::path& host, AttributeChange change);

}  // namespace dos
