/*
 * Writes or counts the lines that hold, or do not hold, a string. The switches and the string are
 * parsed once; each input, standard input or a file, then goes through find_in, which reads it
 * line by line and says whether some line counted. For files, an operand is listed as a pattern
 * and its matches are opened one after another, with one `found` flag kept across them. An operand
 * that matches nothing or cannot be listed is reported and the next one still tried, but the
 * status becomes 2.
 */
#include "utils/find_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>

#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/text_file.h"
#include "utils/name_order.h"
#include "utils/text_lines.h"

namespace utils {
namespace {

constexpr int found_some = 0;
constexpr int found_none = 1;
constexpr int failed = 2;

struct FindOptions {
  bool not_holding = false;  // /V
  bool count = false;        // /C
  bool numbers = false;      // /N
  bool any_case = false;     // /I
  std::string wanted;
  std::vector<std::string> files;
};

FindOptions find_options(const std::vector<std::string>& args) {
  constexpr dos::SwitchRule switches[] = {{"V"}, {"C"}, {"N"}, {"I"}};
  const dos::Tail tail(dos::lex_words(args), switches);
  FindOptions options;
  options.not_holding = tail.has("V");
  options.count = tail.has("C");
  options.numbers = tail.has("N");
  options.any_case = tail.has("I");
  std::vector<std::string> operands = tail.operands();
  if (operands.empty())
    throw dos::Error("FIND: Parameter format not correct", dos::Code::invalid_parameter);
  options.wanted = operands.front();
  options.files.assign(operands.begin() + 1, operands.end());
  // Folded once here; holds folds only the line's side, so wanted must be in upper case under /I.
  if (options.any_case) options.wanted = dos::upper(options.wanted);
  return options;
}

bool holds(std::string_view line, const FindOptions& options) {
  if (options.wanted.empty()) return false;  // as on DOS: FIND /V "" gives every line
  if (!options.any_case) return line.find(options.wanted) != std::string_view::npos;
  const auto same = [](char a, char b) { return dos::upper(a) == b; };
  return std::search(line.begin(), line.end(), options.wanted.begin(), options.wanted.end(),
                     same) != line.end();
}

// The lines of one input that count; true when there was one.
bool find_in(int fd, const FindOptions& options, Output& out, std::string_view header) {
  LineSource lines(fd);
  std::size_t number = 0;
  std::size_t counted = 0;
  if (!header.empty() && !options.count) out << "\n---------- " << header << "\n";
  while (const auto line = lines.next()) {
    ++number;
    // Skips a line that holds the string without /V, and one that does not with /V.
    if (holds(line->text, options) == options.not_holding) continue;
    ++counted;
    if (options.count) continue;
    if (options.numbers) out << "[" << std::to_string(number) << "]";
    // A last line without an end gets a "\n", so what follows starts on a new line.
    out << line->text << (line->end.empty() ? "\n" : line->end);
  }
  if (options.count) {
    if (!header.empty()) out << "\n---------- " << header << ": ";
    out << std::to_string(counted) << "\n";
  }
  return counted > 0;
}

// The name a file's header shows: the operand's directory as typed, then the file's DOS
// name, in upper case.
std::string header_of(std::string_view operand, std::string_view name) {
  // "sub\*.*" and the entry C.TXT give "SUB\C.TXT".
  const dos::DosPath p = dos::parse(operand);
  return dos::upper(p.directory_path()) + std::string(name);
}

// Each file an operand names; false when there is none.
bool each_file(std::string_view operand, const FindOptions& options, Streams& streams,
               bool& found) {
  const dos::DosPath p = dos::parse(operand);
  const dos::Listing files = in_name_order(p.directory_path(), {.patterns = p.file_name()});
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string header = header_of(operand, files.name(i));
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a FIFO. The type is
    // checked on the open descriptor, so it is that of the very file read.
    const dos::File input(
        ::open(files.host_path(i).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!input.is_open() || ::fstat(input.fd(), &st) != 0 || !S_ISREG(st.st_mode)) {
      streams.err << "Access denied - " << header << "\n";
      continue;
    }
    // find_in stands first: after a hit, || would otherwise skip the files that follow.
    found = find_in(input.fd(), options, streams.out, header) || found;
  }
  return !files.empty();
}

}  // namespace

int find_command(const std::vector<std::string>& args, Streams& streams) {
  try {
    const FindOptions options = find_options(args);
    bool found = false;
    if (options.files.empty()) {
      // The empty header means no heading line, and under /C the bare number.
      found = find_in(streams.in, options, streams.out, {});
      streams.out.flush();
      return found ? found_some : found_none;
    }
    bool error = false;
    for (const auto& operand : options.files) {
      try {
        if (!each_file(operand, options, streams, found)) {
          streams.err << "File not found - " << dos::upper(operand) << "\n";
          error = true;
        }
      } catch (const dos::Error& e) {
        streams.err << e.what() << " - " << dos::upper(operand) << "\n";
        error = true;
      }
      // Outside the inner try: a failed write here ends the command instead of being blamed on the
      // operand.
      streams.out.flush();
    }
    // An error outweighs a hit: the status is 2 even when another file held the string.
    if (error) return failed;
    return found ? found_some : found_none;
  } catch (const std::exception& e) {
    streams.err << e.what() << "\n";
    return failed;
  }
}

}  // namespace utils
