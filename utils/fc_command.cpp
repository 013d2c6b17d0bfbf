/*
 * Compares two files and writes where they differ. The arguments become options first, then both
 * files are read whole into memory, and the heading is written only after that, so a file that
 * cannot be read leaves no output behind. From there either raw bytes are compared offset by
 * offset, or lines, kept once as shown and once in a normalised form, are walked with two cursors
 * that skip ahead after a difference until the files agree again. Errors travel as exceptions to
 * fc_command, which turns them into a message and status 2.
 */
#include "utils/fc_command.h"

#include <cstdio>
#include <string_view>

#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/text_file.h"
#include "utils/text_lines.h"

namespace utils {
namespace {

constexpr int same = 0;
constexpr int different = 1;
constexpr int failed = 2;

struct FcOptions {
  bool abbreviated = false;  // /A
  bool binary = false;       // /B
  bool text = false;         // /L
  bool any_case = false;     // /C
  bool numbers = false;      // /N
  bool keep_tabs = false;    // /T
  bool squeeze = false;      // /W
  std::size_t buffer = 100;  // /LBn
  // At least 1, as is_count refuses 0: with 0, match_from would accept the first place tried
  // without comparing a line.
  std::size_t resync = 2;    // /nnnn
  std::string first;
  std::string second;
};

// The lines of "/LBn" and "/nnnn": one to five digits, not 0.
bool is_count(std::string_view digits) {
  // The limit of five digits keeps values at 99999 or less, so std::stoul in fc_options cannot
  // throw. "007" passes and means 7, "000" does not.
  return !digits.empty() && digits.size() <= 5 &&
         digits.find_first_not_of("0123456789") == std::string_view::npos &&
         digits.find_first_not_of('0') != std::string_view::npos;
}

constexpr dos::SwitchRule fc_switches[] = {
    {"A"}, {"B"}, {"C"}, {"L"}, {"N"}, {"T"}, {"W"}, {"LB", true, is_count}, {"", true, is_count},
};

FcOptions fc_options(const std::vector<std::string>& args) {
  const dos::Tail tail(dos::lex_words(args), fc_switches);
  FcOptions options;
  options.abbreviated = tail.has("A");
  options.binary = tail.has("B");
  options.any_case = tail.has("C");
  options.text = tail.has("L");
  options.numbers = tail.has("N");
  options.keep_tabs = tail.has("T");
  options.squeeze = tail.has("W");
  if (const auto lines = tail.value("LB")) options.buffer = std::stoul(*lines);
  if (const auto lines = tail.value("")) options.resync = std::stoul(*lines);
  const std::vector<std::string> operands = tail.operands();
  if (operands.size() < 2)
    throw dos::Error("FC: Insufficient number of file specifications",
                     dos::Code::invalid_parameter);
  if (operands.size() > 2)
    throw dos::Error("FC: Too many file specifications", dos::Code::too_many_parameters);
  options.first = operands[0];
  options.second = operands[1];
  return options;
}

// A program's file is compared byte by byte unless /L asks otherwise.
bool binary_by_name(const std::string& path) {
  const std::string extension = dos::upper(dos::parse(path).extension);
  for (const char* e : {".EXE", ".COM", ".SYS", ".OBJ", ".LIB", ".BIN"}) {
    if (extension == e) return true;
  }
  return false;
}

std::string file_bytes(const std::string& path) {
  try {
    dos::File file = dos::open_for_reading(dos::resolve_file(path));
    std::string bytes;
    char chunk[65536];
    while (const std::size_t n = file.read(chunk)) bytes.append(chunk, n);
    return bytes;
  } catch (const dos::Error& e) {
    throw dos::Error("FC: cannot open " + dos::upper(path) + " - " + e.what(), e.code());
  }
}

// A text line as compared: tabs expanded, blanks squeezed, case folded as asked.
std::string compared_form(std::string_view line, const FcOptions& options) {
  std::string text;
  for (const char c : line) {
    if (c == '\t' && !options.keep_tabs) {
      // Blanks up to the next multiple of 8: after "two" the size is 3, so 5 are added and the
      // next character lands at column 8, counted from 0.
      text.append(8 - text.size() % 8, ' ');
    } else {
      text += options.any_case ? dos::upper(c) : c;
    }
  }
  if (!options.squeeze) return text;
  std::string squeezed;
  for (const char c : text) {
    // Tabs can still be here under /T. Blanks at the start are dropped because squeezed is empty,
    // and a later run leaves one space, so "  two  " becomes "two " and, after the last step,
    // "two".
    const bool blank = c == ' ' || c == '\t';
    if (!blank) {
      squeezed += c;
    } else if (!squeezed.empty() && squeezed.back() != ' ') {
      squeezed += ' ';
    }
  }
  if (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  return squeezed;
}

// lines and compared run in parallel: index k is the same line in both, so positions found by
// comparing one serve to show the other.
struct TextFile {
  std::string name;                   // as shown: upper case
  std::vector<std::string> lines;     // as shown
  std::vector<std::string> compared;  // as compared
};

TextFile text_file(const std::string& path, const FcOptions& options) {
  TextFile file{dos::upper(path), {}, {}};
  std::string text = file_bytes(path);
  // Ctrl-Z ends a DOS text; cutting before the split keeps what follows it out of the comparison.
  if (const std::size_t end = text.find('\x1a'); end != std::string::npos) text.resize(end);
  for_each_line(text, [&](const Line& line) {
    file.lines.emplace_back(line.text);
    file.compared.push_back(compared_form(line.text, options));
  });
  return file;
}

// Holds references only, so the options, both files and the output must outlive it.
class TextComparison {
 public:
  TextComparison(const FcOptions& options, const TextFile& a, const TextFile& b, Output& out)
      : options_(options), a_(a), b_(b), out_(out) {}

  // The differences written; the exit status.
  int compare() {
    std::size_t i = 0, j = 0;
    bool differ = false;
    while (i < a_.lines.size() || j < b_.lines.size()) {
      if (i < a_.lines.size() && j < b_.lines.size() && a_.compared[i] == b_.compared[j]) {
        ++i, ++j;
        continue;
      }
      differ = true;
      // A result moves at least one cursor on, as the search starts at one skipped line, so the
      // loop comes to an end.
      const auto again = resynchronised(i, j);
      if (!again) {
        out_ << "Resync failed.  Files are too different.\n";
        show(a_, i, std::min(a_.lines.size(), i + options_.buffer));
        show(b_, j, std::min(b_.lines.size(), j + options_.buffer));
        out_ << "*****\n\n";
        return different;
      }
      show(a_, i, again->first);
      show(b_, j, again->second);
      out_ << "*****\n\n";
      i = again->first, j = again->second;
    }
    if (!differ) out_ << "FC: no differences encountered\n\n";
    return differ ? different : same;
  }

 private:
  // Whether `resync` lines match from line p of the first file and line q of the second,
  // or both files end together before.
  bool match_from(std::size_t p, std::size_t q) const {
    for (std::size_t k = 0; k < options_.resync; ++k, ++p, ++q) {
      const bool a_ended = p >= a_.lines.size(), b_ended = q >= b_.lines.size();
      // One file ending alone is no match; both ending is, even after fewer than `resync` lines,
      // so a last line in common is enough.
      if (a_ended || b_ended) return a_ended && b_ended;
      if (a_.compared[p] != b_.compared[q]) return false;
    }
    return true;
  }

  // The nearest lines from line i and line j on where the files match again, within the
  // buffer of lines.
  std::optional<std::pair<std::size_t, std::size_t>> resynchronised(std::size_t i,
                                                                    std::size_t j) const {
    const std::size_t n = options_.buffer;
    // s is the number of lines skipped in both files together, so the smallest skip wins, and on a
    // tie the one that skips fewer in the first file. The bounds on di keep both skips within n:
    // for n = 2 and s = 3 only (1, 2) and (2, 1) are tried.
    for (std::size_t s = 1; s <= 2 * n; ++s) {
      for (std::size_t di = s > n ? s - n : 0; di <= std::min(s, n); ++di) {
        const std::size_t p = i + di, q = j + (s - di);
        // A position just past the last line is allowed: match_from needs it to see both files
        // end.
        if (p > a_.lines.size() || q > b_.lines.size()) continue;
        if (match_from(p, q)) return std::pair(p, q);
      }
    }
    return std::nullopt;
  }

  // "***** NAME", the line before the difference, its lines, the line after.
  void show(const TextFile& file, std::size_t from, std::size_t to) {
    out_ << "***** ";
    out_.shown(file.name) << "\n";
    const std::size_t first = from > 0 ? from - 1 : from;
    const std::size_t last = std::min(to + 1, file.lines.size());
    for (std::size_t k = first; k < last; ++k) {
      if (options_.abbreviated && k > first && k + 1 < last) {
        if (k == first + 1) out_ << "...\n";
        continue;
      }
      line(file, k);
    }
  }

  void line(const TextFile& file, std::size_t k) {
    if (options_.numbers) {
      char number[32];  // room for any line number
      std::snprintf(number, sizeof number, "%5zu:  ", k + 1);
      out_ << number;
    }
    out_.shown(file.lines[k]) << "\n";
  }

  const FcOptions& options_;
  const TextFile& a_;
  const TextFile& b_;
  Output& out_;
};

int compare_bytes(const FcOptions& options, const std::string& a, const std::string& b,
                  Output& out) {
  const std::size_t common = std::min(a.size(), b.size());
  bool differ = false;
  for (std::size_t k = 0; k < common; ++k) {
    if (a[k] == b[k]) continue;
    differ = true;
    char text[32];
    // The casts keep a byte such as FF from being widened as a negative int and printed as
    // FFFFFFFF.
    std::snprintf(text, sizeof text, "%08zX: %02X %02X\n", k, static_cast<unsigned char>(a[k]),
                  static_cast<unsigned char>(b[k]));
    out << text;
  }
  if (a.size() != b.size()) {
    const bool first_longer = a.size() > b.size();
    out << "FC: ";
    out.shown(dos::upper(first_longer ? options.first : options.second)) << " longer than ";
    out.shown(dos::upper(first_longer ? options.second : options.first)) << "\n";
    differ = true;
  }
  if (!differ) out << "FC: no differences encountered\n";
  out << "\n";
  return differ ? different : same;
}

// "Comparing files A.TXT and B.TXT", once both files could be read.
void comparing(const FcOptions& options, Output& out) {
  out << "Comparing files ";
  out.shown(dos::upper(options.first)) << " and ";
  out.shown(dos::upper(options.second)) << "\n";
}

}  // namespace

int fc_command(const std::vector<std::string>& args, Streams& streams) {
  try {
    const FcOptions options = fc_options(args);
    // /B wins over /L, /L over the extension, and one program's name among the two is enough.
    const bool binary =
        options.binary ||
        (!options.text && (binary_by_name(options.first) || binary_by_name(options.second)));
    int status = same;
    if (binary) {
      const std::string a = file_bytes(options.first), b = file_bytes(options.second);
      comparing(options, streams.out);
      status = compare_bytes(options, a, b, streams.out);
    } else {
      const TextFile a = text_file(options.first, options), b = text_file(options.second, options);
      comparing(options, streams.out);
      status = TextComparison(options, a, b, streams.out).compare();
    }
    // Inside the try, so that a failed write gives status 2; the destructor would not report it.
    streams.out.flush();
    return status;
  } catch (const std::exception& e) {
    // Does not throw a second time after a failed write, as flush empties its text before it
    // throws.
    streams.out.flush();
    streams.err << e.what() << "\n";
    return failed;
  }
}

}  // namespace utils
