// The launcher's turns over the command file: each turn writes the file anew with any
// bytes, reads it as text into the one buffer every turn shares (so that an earlier
// turn's bytes stand behind a shorter line) and splits it into words, as the launcher
// does. Every result is compared with what reading as text and splitting at blanks give.
//
// Input: the file of each turn, turns separated by three 0x1E bytes (at most 8 turns).

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/command_file.h"
#include "common/command_text.h"
#include "common/read_command_line.h"
#include "common/split_words.h"
#include "fuzz/check.h"
#include "fuzz/temp_drives.h"
#include "platform/dos/text_file.h"

namespace {

using fuzz::require;

constexpr std::string_view turn_separator = "\x1e\x1e\x1e";
constexpr std::size_t max_turns = 8;

std::vector<std::string_view> turns_of(std::string_view input) {
  std::vector<std::string_view> turns;
  while (turns.size() + 1 < max_turns) {
    const std::size_t end = input.find(turn_separator);
    if (end == std::string_view::npos) break;
    turns.push_back(input.substr(0, end));
    input.remove_prefix(end + turn_separator.size());
  }
  turns.push_back(input);
  return turns;
}

// The bytes a read of up to common::buf_size text bytes stores: CR dropped, ended by Ctrl-Z.
std::string text_bytes(std::string_view file) {
  std::string text;
  for (const char c : file) {
    if (c == '\x1a' || text.size() == common::buf_size) break;
    if (c != '\r') text += c;
  }
  return text;
}

std::vector<std::string_view> blank_separated(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return words;
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
}

void check_words(const common::CommandText& line, std::string_view expected_text) {
  std::array<char*, common::argv_entries> argv;
  argv.fill(nullptr);  // as the launcher clears argv before each turn
  const auto count = common::split_words(line.text, argv);
  const std::vector<std::string_view> expected = blank_separated(expected_text);
  if (expected.size() > common::max_words) {
    require(!count, "more than the words argv holds are refused");
    return;
  }
  require(count && static_cast<std::size_t>(*count) == expected.size(), "the number of words");
  const char* const begin = line.text.data();
  const char* const end = begin + line.text.size();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    require(argv[i] >= begin && argv[i] < end &&
                argv[i] - begin == expected[i].data() - expected_text.data(),
            "each word is referred to where it stands in the text");
    const std::size_t length = std::strlen(argv[i]);
    require(std::string_view(argv[i], length) == expected[i], "each word is cut at its blank");
  }
  require(argv[expected.size()] == nullptr, "the entry behind the last word stays null");
}

void one_turn(std::string_view file, const dos::test::TempDrives& drives,
              common::CommandBuffer& buf) {
  dos::test::write_file(drives.c() / "MENU" / "COMMAND.DAT", file);
  const common::CommandBuffer before = buf;

  dos::TextReader fp(common::command_file_path);
  const common::CommandText line = common::read_command_line(fp, buf);

  const std::string read = text_bytes(file);
  require(std::equal(read.begin(), read.end(), buf.begin()),
          "the bytes read are stored as they are");
  const std::size_t nul = read.find('\0');
  if (nul == std::string::npos && read.size() == buf.size()) {
    require(line.too_long && line.text.empty(), "a full buffer without a NUL is too long");
    return;
  }
  require(!line.too_long, "a line with room for its NUL fits");
  const std::string_view expected_text = std::string_view(read).substr(0, nul);
  require(line.text.data() == buf.data(), "the text begins the buffer");
  require(std::string_view(line.text.data(), line.text.size()) == expected_text,
          "the text ends at the first NUL of the bytes read, or with them");
  require(line.text.data()[line.text.size()] == '\0', "a NUL stands behind the text");
  const std::size_t untouched = read.size() + (nul == std::string::npos ? 1 : 0);
  require(std::equal(buf.begin() + static_cast<std::ptrdiff_t>(untouched), buf.end(),
                     before.begin() + static_cast<std::ptrdiff_t>(untouched)),
          "the bytes behind those read keep what the earlier turn left");

  check_words(line, expected_text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const dos::test::TempDrives& drives = fuzz::temp_drives();
  common::CommandBuffer buf{};  // the launcher's, kept over all its turns
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const std::string_view file : turns_of(input)) one_turn(file, drives, buf);
  return 0;
}
