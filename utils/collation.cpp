#include "utils/collation.h"

#include <array>
#include <cstdint>

#include "platform/dos/cp437_text.h"
#include "platform/dos/utf8.h"

namespace utils {
namespace {

// The weight of each code page 437 byte: its own, but for the letters.
constexpr std::array<std::uint8_t, 256> weights = [] {
  std::array<std::uint8_t, 256> w{};
  for (std::size_t b = 0; b < w.size(); ++b) w[b] = static_cast<std::uint8_t>(b);
  for (char c = 'a'; c <= 'z'; ++c)
    w[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(c - 'a' + 'A');
  // The accented letters of code page 437 and their base letters.
  constexpr std::pair<unsigned char, char> accented[] = {
      {0x80, 'C'}, {0x81, 'U'}, {0x82, 'E'}, {0x83, 'A'}, {0x84, 'A'}, {0x85, 'A'}, {0x86, 'A'},
      {0x87, 'C'}, {0x88, 'E'}, {0x89, 'E'}, {0x8A, 'E'}, {0x8B, 'I'}, {0x8C, 'I'}, {0x8D, 'I'},
      {0x8E, 'A'}, {0x8F, 'A'}, {0x90, 'E'}, {0x91, 'A'}, {0x92, 'A'}, {0x93, 'O'}, {0x94, 'O'},
      {0x95, 'O'}, {0x96, 'U'}, {0x97, 'U'}, {0x98, 'Y'}, {0x99, 'O'}, {0x9A, 'U'}, {0xA0, 'A'},
      {0xA1, 'I'}, {0xA2, 'O'}, {0xA3, 'U'}, {0xA4, 'N'}, {0xA5, 'N'}, {0xE1, 'S'},
  };
  for (const auto& [byte, base] : accented) w[byte] = static_cast<std::uint8_t>(base);
  return w;
}();

// Above every code page 437 weight: a character with no code page 437 form.
constexpr std::uint32_t beyond = 0x100;

// The weight of the character at `at`, which moves past it.
std::uint32_t next_weight(std::string_view text, std::size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    ++at;
    return weights[byte];
  }
  const dos::Utf8Char c = dos::decode_utf8(text.substr(at));
  if (c.length == 0) {
    ++at;
    return weights[byte];
  }
  at += c.length;
  if (const auto cp437 = dos::unicode_to_cp437(c.value)) return weights[*cp437];
  return beyond + c.value;
}

// Where character `column` begins.
std::size_t skip_characters(std::string_view text, std::size_t column) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < column && at < text.size(); ++k) next_weight(text, at);
  return at;
}

}  // namespace

int collate(std::string_view a, std::string_view b, std::size_t column) {
  std::size_t i = skip_characters(a, column);
  std::size_t j = skip_characters(b, column);
  while (i < a.size() && j < b.size()) {
    const std::uint32_t wa = next_weight(a, i);
    const std::uint32_t wb = next_weight(b, j);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace utils
