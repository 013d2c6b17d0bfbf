/*
 * Sorts entry indices by the bytes of their names and drops repeated names. Each index gets a key
 * made from the start of its name, so the listing is asked again only on a tie, and one pass over
 * the sorted keys then keeps one index from each run of equal names.
 */
#include "platform/forms/controls/name_order.h"

#include <algorithm>
#include <string_view>

namespace forms {

// The sort compares the first eight bytes of two names as one number, and the rest only
// when those are equal.
std::vector<std::uint32_t> name_order(const dos::Listing& listing,
                                      std::span<const std::uint32_t> entries) {
  struct Key {
    std::uint64_t prefix;
    std::uint32_t entry;
  };
  std::vector<Key> keys;
  keys.reserve(entries.size());
  for (const std::uint32_t i : entries) {
    const std::string_view name = listing.name(i);
    std::uint64_t prefix = 0;
    // The first byte lands in the highest bits and short names are padded with zeros: "AB" gives
    // 0x4142000000000000, which sorts before "ABC".
    for (std::size_t b = 0; b < 8; ++b)
      prefix = prefix << 8 | (b < name.size() ? static_cast<std::uint8_t>(name[b]) : 0);
    keys.push_back({prefix, i});
  }
  const auto rest = [&listing](const Key& k) {
    const std::string_view name = listing.name(k.entry);
    // Without the clamp, substr would throw for a name shorter than eight bytes.
    return name.substr(std::min<std::size_t>(8, name.size()));
  };
  std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    return a.prefix != b.prefix ? a.prefix < b.prefix : rest(a) < rest(b);
  });
  std::vector<std::uint32_t> order;
  order.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Equal names are neighbours after the sort, so looking one key back is enough.
    const bool same =
        i > 0 && keys[i].prefix == keys[i - 1].prefix && rest(keys[i]) == rest(keys[i - 1]);
    if (!same) order.push_back(keys[i].entry);
  }
  return order;
}

}  // namespace forms
