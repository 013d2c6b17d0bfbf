// DIR: the entries of a directory that match a pattern, with their sizes and times,
// and a count.

#include <sys/statvfs.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>

#include "interpreter/command_error.h"
#include "interpreter/command_handlers.h"
#include "interpreter/interrupt.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"

namespace interpreter {
namespace {

constexpr std::size_t min_name_width = 12;
constexpr std::size_t size_width = 14;
constexpr std::size_t count_width = 9;

struct Request {
  std::string directory;  // "" for the current one
  std::string pattern = "*.*";
  // Hidden and system entries stay out of the listing unless /A adds their bits.
  std::uint8_t mask = dos::attr::directory;
};

bool is_separator(char c) { return c == '\\' || c == '/'; }

// "C:\MENU\*.EXE" is the directory "C:\MENU\" and the pattern "*.EXE"; a name that
// is a directory stands for all of its entries. A pattern without an extension takes
// any ("DIR README" shows README.TXT), as DOS does.
void take_path(Request& request, const std::string& path) {
  // Tested before the path is cut, so that "C:\MENU" lists what is in MENU and does not become a
  // search for "MENU.*" in "C:\".
  if (names_directory(path)) {
    request.directory = path;
    return;
  }
  // The cut stops just after the last separator or drive colon: "C:*.EXE" is cut at 2 into "C:"
  // and "*.EXE". With neither, it reaches 0 and the directory stays empty, the current one.
  std::size_t cut = path.size();
  while (cut > 0 && !is_separator(path[cut - 1]) && path[cut - 1] != ':') --cut;
  request.directory = path.substr(0, cut);
  const auto pattern = path.substr(cut);
  if (pattern.empty()) return;
  // A semicolon keeps the pattern as written just as a dot does, so "A;B" gets no ".*".
  request.pattern = pattern.find_first_of(".;") == std::string::npos ? pattern + ".*" : pattern;
}

Request read_request(const SimpleCommand& command) {
  Request request;
  std::optional<std::string> path;
  for (std::size_t i = 1; i < command.words.size(); ++i) {
    const auto& word = command.words[i];
    if (!word.empty() && word[0] == '/') {
      // Only the bare switch matches; "/A:H" is refused as invalid.
      if (!dos::equal_ignoring_case(word, "/A"))
        throw CommandError(std::string(message::invalid_switch) + " - " + word);
      request.mask = dos::attr::directory | dos::attr::hidden | dos::attr::system;
    } else if (path) {
      throw CommandError(std::string(message::too_many_parameters) + " - " + word);
    } else {
      path = word;
    }
  }
  if (path) take_path(request, *path);
  return request;
}

std::string with_thousands(std::uint64_t n) {
  const auto digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one at i = 1 (6
    // left) and i = 4 (3 left), giving 1,234,567. Without i > 0, 123456 would begin with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string padded_left(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string padded_right(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string local_time(std::time_t time) {
  std::tm tm{};
  localtime_r(&time, &tm);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d  %H:%M", &tm));
}

std::optional<std::uint64_t> bytes_free(const std::filesystem::path& host) {
  struct statvfs fs {};
  if (::statvfs(host.c_str(), &fs) != 0) return std::nullopt;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize. The cast comes before
  // the product so that it is worked out in 64 bits.
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

}  // namespace

Status dir_command(const SimpleCommand& command, Context& context) {
  const auto request = read_request(command);
  auto listing = *dos::list_directory(
      request.directory, {.patterns = request.pattern, .mask = request.mask, .details = true});
  listing.sort_by_name();

  auto& out = context.out;
  out << " Directory of " << dos::cp437_to_utf8(listing.directory()) << "\n\n";
  // The heading is already written here, so a search without a match shows it ahead of the error.
  if (listing.empty()) throw dos::Error(dos::message::file_not_found);

  std::size_t name_width = min_name_width;
  for (std::size_t i = 0; i < listing.size(); ++i)
    name_width = std::max(name_width, listing.name(i).size());

  std::size_t files = 0;
  std::size_t directories = 0;
  std::uint64_t bytes = 0;
  // Ctrl-C ends the listing early, but the totals below still follow and count just the entries
  // shown.
  for (std::size_t i = 0; i < listing.size() && !interrupted(); ++i) {
    const auto name = listing.name(i);
    const bool is_directory = (listing.attributes(i) & dos::attr::directory) != 0;
    // The padding is worked out from the code page 437 name, one byte to a character; the UTF-8
    // form can be longer and would put the columns out of line.
    out << dos::cp437_to_utf8(name) << std::string(name_width + 1 - name.size(), ' ');
    if (is_directory) {
      ++directories;
      out << padded_right("<DIR>", size_width);
    } else {
      ++files;
      bytes += listing.file_size(i);
      out << padded_left(with_thousands(listing.file_size(i)), size_width);
    }
    out << "  " << local_time(listing.time(i)) << '\n';
  }
  out << padded_left(std::to_string(files), count_width) << " file(s) "
      << padded_left(with_thousands(bytes), size_width) << " bytes\n";
  // The count of free bytes is left out when the file system cannot be queried, and the line still
  // ends properly.
  out << padded_left(std::to_string(directories), count_width) << " dir(s)  ";
  if (const auto free = bytes_free(listing.host_directory()))
    out << padded_left(with_thousands(*free), size_width) << " bytes free";
  out << '\n';
  return status_ok;
}

}  // namespace interpreter
