/*
 * Holds a batch file as one string and walks it by byte offset. The labels are indexed once at
 * construction; after that next_line hands out views of the text and moves next_ past each line,
 * while go_to only sets next_ from the index. The parameters stay where they are, and a shift
 * moves the start of the span given out.
 */
#include "interpreter/batch/batch_file.h"

#include <algorithm>

#include "interpreter/command_line/command_error.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/text_file.h"
#include "platform/dos/utf8.h"

namespace interpreter {
namespace {

constexpr std::string_view blanks = " \t";

// Into room for the whole file, taken at once, block by block as the reader has them: a
// long file is neither copied as its text grows nor through a buffer of its own.
std::string read_whole(std::string_view dos_path) {
  dos::TextReader reader(dos_path);
  std::string text;
  text.reserve(std::min(reader.stored_size(), BatchFile::max_size));
  for (auto block = reader.read_block(); !block.empty(); block = reader.read_block()) {
    // The reservation above is only a hint; this check on the bytes really read enforces the
    // limit. Exactly max_size bytes still pass.
    if (text.size() + block.size() > BatchFile::max_size)
      throw CommandError(Code::insufficient_memory);
    text.append(block);
  }
  return text;
}

std::string_view label_word(std::string_view text) {
  text = dos::skip_blanks_and_tabs(text);
  return text.substr(0, text.find_first_of(blanks));
}

// Labels are told apart by their first eight characters, as on DOS: "GOTO LATESTCH" finds
// ":LATESTCHANGES".
constexpr std::size_t label_length = 8;

// Each step takes one byte and the continuation bytes after it, so the key never ends inside a
// UTF-8 character.
std::string label_key(std::string_view label) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < label.size() && characters < label_length; ++characters) {
    ++end;
    while (end < label.size() && dos::is_utf8_continuation(label[end])) ++end;
  }
  return dos::upper(label.substr(0, end));
}

}  // namespace

BatchFile BatchFile::load(std::string_view dos_path, std::vector<std::string> parameters) {
  return BatchFile(read_whole(dos_path), std::move(parameters));
}

BatchFile::BatchFile(std::string text, std::vector<std::string> parameters)
    : text_(std::move(text)), parameters_(std::move(parameters)) {
  // The index holds offsets, not views, so it stays right when the object is moved.
  index_labels();
}

void BatchFile::index_labels() {
  for (std::size_t start = 0; start < text_.size();) {
    const auto end = text_.find('\n', start);
    const auto stop = end == std::string::npos ? text_.size() : end;
    const auto found = label_of(std::string_view(text_).substr(start, stop - start));
    // Moved on before the label is stored, so the entry points past the label's line: for ":a\nx"
    // it is 3. try_emplace keeps the first of several labels with one key.
    start = end == std::string::npos ? text_.size() : end + 1;
    if (found) labels_.try_emplace(label_key(*found), start);
  }
}

std::optional<std::string_view> BatchFile::next_line() {
  // A text ending in a line end gives no empty line after it: "a\n" is one line.
  if (next_ >= text_.size()) return std::nullopt;
  const auto end = text_.find('\n', next_);
  const auto stop = end == std::string::npos ? text_.size() : end;
  const auto line = std::string_view(text_).substr(next_, stop - next_);
  next_ = end == std::string::npos ? text_.size() : end + 1;
  return line;
}

bool BatchFile::go_to(std::string_view label) {
  // An empty label looks up the empty key, which only a colon with no word after it puts in the
  // index.
  if (label.starts_with(':')) label.remove_prefix(1);
  const auto found = labels_.find(label_key(label_word(label)));
  if (found == labels_.end()) return false;
  next_ = found->second;
  return true;
}

std::span<const std::string> BatchFile::parameters() const {
  return std::span(parameters_).subspan(std::min(shifted_, parameters_.size()));
}

void BatchFile::shift() {
  if (shifted_ < parameters_.size()) ++shifted_;
}

std::optional<std::string_view> label_of(std::string_view line) {
  line = dos::skip_blanks_and_tabs(line);
  if (!line.starts_with(':')) return std::nullopt;
  return label_word(line.substr(1));
}

}  // namespace interpreter
