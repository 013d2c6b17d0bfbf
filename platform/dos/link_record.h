#pragma once
// The record a drive keeps of the links that its layout made: one layout path a line
// ("MENU\\KORVELIN.EXE"), in a file private to its owner. A link the record names was made
// by the boot and may be pointed again at the programs that start; any other is the
// user's.

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace dos {

// The paths recorded in `file`; nothing when there is no record or none that can be read:
// `file` missing, unreadable, not a regular file of this user (a link or FIFO planted there
// is not followed, nor opened to wait), or longer than any record of ours.
std::optional<std::set<std::string>> read_link_record(const std::filesystem::path& file);

// Replaces `file` whole with the record of `paths`, mode 0600: written beside it and renamed
// over it, so that a link planted at its name is replaced, never followed. Throws Error.
void write_link_record(const std::filesystem::path& file, const std::set<std::string>& paths);

}  // namespace dos
