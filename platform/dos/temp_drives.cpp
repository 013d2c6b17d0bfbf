/*
 * Makes throwaway host directories that stand in for DOS drives, and reads and writes the host
 * files in them. A TempDrives holds a TempDir, so the root exists before the constructor makes the
 * drive directories in it, and goes when the object does. The text from table() is what
 * start_session() parses into the drive table of the session it installs.
 */
#include "platform/dos/temp_drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>
#include <system_error>

#include "platform/dos/ascii_case.h"
#include "platform/dos/drives.h"
#include "platform/dos/session.h"

namespace dos::test {
namespace {

// The owner's bits go on before the descent: a directory that lacks them can be neither listed nor
// emptied. symlink_status() does not follow a link, so a link to a directory is not descended
// into.
void open_up_for_removal(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::permissions(p, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(p, ec))) return;
  for (const auto& entry : std::filesystem::directory_iterator(p, ec)) {
    open_up_for_removal(entry.path());
  }
}

}  // namespace

TempDir::TempDir(std::string_view prefix, const std::filesystem::path& parent) {
  std::string name = (parent / (std::string(prefix) + "-XXXXXX")).native();
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + name);
  ::chmod(name.c_str(), 0755);
  // mkdtemp() wrote its random characters over the X's in place, so the buffer now holds the real
  // path.
  path_ = name;
}

TempDir::~TempDir() {
  open_up_for_removal(path_);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TempDrives::TempDrives(std::string_view prefix, const std::filesystem::path& parent)
    : dir_(prefix, parent) {
  make_dir(c());
  make_dir(d());
}

std::filesystem::path TempDrives::drive(char letter) const {
  return root() / std::string(1, lower(letter));
}

std::string TempDrives::table(std::string_view letters) const {
  std::string text;
  for (const char letter : letters) {
    if (!text.empty()) text += ';';
    text += std::string(1, letter) + "=" + drive(letter).native();
  }
  return text;
}

void TempDrives::start_session(std::string_view letters, const std::filesystem::path& cwd) const {
  install_session(Session::start(DriveTable::parse(table(letters)), cwd.empty() ? c() : cwd));
}

void write_file(const std::filesystem::path& p, std::string_view content, mode_t mode) {
  std::filesystem::create_directories(p.parent_path());
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + p.native());
  // A short write counts as a failure too, but is thrown only after the descriptor is closed.
  const bool written =
      ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  ::close(fd);
  ::chmod(p.c_str(), mode);
  if (!written) throw std::runtime_error("cannot write " + p.native());
}

void make_dir(const std::filesystem::path& p, mode_t mode) {
  std::filesystem::create_directories(p);
  ::chmod(p.c_str(), mode);
}

std::string file_content(const std::filesystem::path& p) {
  std::string text;
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  // An empty file gives an empty string, so the marker tells an absent file from an empty one.
  if (fd < 0) return "<missing>";
  char chunk[4096];
  ssize_t n;
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

std::optional<std::string> file_in_any_case(const std::filesystem::path& dir,
                                            std::string_view upper_name) {
  std::error_code ec;
  // With `ec` given, a directory that cannot be opened yields no entries, and the answer is none.
  // Of names differing only in case, the first one listed wins.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (equal_ignoring_case(entry.path().filename().native(), upper_name)) {
      return file_content(entry.path());
    }
  }
  return std::nullopt;
}

}  // namespace dos::test
