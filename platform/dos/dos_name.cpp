#include "platform/dos/dos_name.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>

#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"

namespace dos {
namespace {

// How well a name keeps its base form when others show the same: 0 the host name is the
// form itself, 1 only letters changed case, 2 characters were replaced.
std::uint8_t rank_of(std::string_view host_name, std::string_view form) {
  if (form == host_name) return 0;
  bool lossless = true;
  base_form(host_name, &lossless);
  return lossless ? 1 : 2;
}

// Names are taken eight bytes at a time, as one word (the first byte lowest).
constexpr std::uint64_t each_byte = 0x0101010101010101;
constexpr std::uint64_t high_bits = 0x8080808080808080;

std::uint64_t load(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The low `n` (1 to 7) bytes of a word.
constexpr std::uint64_t low_bytes(std::size_t n) { return ~std::uint64_t{0} >> (8 * (8 - n)); }

// Byte tests on a word: each marks the bytes it finds by their high bits, exactly as to
// whether there are any (a byte is marked wrongly only above one marked rightly).
constexpr std::uint64_t bytes_below(std::uint64_t w, std::uint8_t n) {
  return (w - each_byte * n) & ~w & high_bits;
}
constexpr std::uint64_t bytes_equal(std::uint64_t w, std::uint8_t c) {
  return bytes_below(w ^ (each_byte * c), 1);
}
// What a base form changes beyond letters: all but printable ASCII, and '\'.
constexpr std::uint64_t not_plain(std::uint64_t w) {
  return (w & high_bits) | bytes_below(w, 0x20) | bytes_equal(w, 0x7F) | bytes_equal(w, '\\');
}
// The word in upper case, when it holds only ASCII.
constexpr std::uint64_t upper_word(std::uint64_t w) {
  const std::uint64_t lower =
      (w + each_byte * (0x80 - 'a')) & ~(w + each_byte * (0x7F - 'z')) & high_bits;
  return w - (lower >> 2);
}

// The last `rest` (1 to 7) bytes of a name at `p` as a word filled with zeros, read from
// `text`, which holds the name, without reading outside it.
std::uint64_t last_word(const char* p, std::size_t rest, std::string_view text) {
  const auto at = static_cast<std::size_t>(p - text.data());
  if (text.size() - at >= 8) return load(p) & low_bytes(rest);
  if (at + rest >= 8) return load(p + rest - 8) >> (8 * (8 - rest));
  std::uint64_t w = 0;
  std::memcpy(&w, p, rest);
  return w;
}

// A hash of a form taken a word at a time, the last one filled with zeros.
constexpr std::uint64_t hash_step(std::uint64_t h, std::uint64_t word) {
  return (h ^ word) * 0x9E3779B97F4A7C15;
}
constexpr std::uint64_t hash_end(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCD;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53;
  return h ^ (h >> 33);
}

std::uint64_t hash_of(std::string_view form) {
  std::uint64_t h = form.size();
  std::size_t k = 0;
  for (; k + 8 <= form.size(); k += 8) h = hash_step(h, load(form.data() + k));
  if (k < form.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, form.data() + k, form.size() - k);
    h = hash_step(h, w);
  }
  return hash_end(h);
}

// The base form of a name of printable ASCII but '\\' (the name in upper case), written at
// `out` and up to 7 bytes beyond it, and its hash as hash_of gives it; false for another
// name. `text` holds the name.
bool plain_form(std::string_view name, std::string_view text, char* out, std::uint64_t& hash) {
  std::uint64_t h = name.size(), odd = 0;
  std::size_t k = 0;
  for (; k + 8 <= name.size(); k += 8) {
    const std::uint64_t w = load(name.data() + k);
    odd |= not_plain(w);
    const std::uint64_t form = upper_word(w);
    std::memcpy(out + k, &form, sizeof form);
    h = hash_step(h, form);
  }
  if (const std::size_t rest = name.size() - k; rest != 0) {
    const std::uint64_t w = last_word(name.data() + k, rest, text);
    odd |= not_plain(w) & low_bytes(rest);
    const std::uint64_t form = upper_word(w);
    std::memcpy(out + k, &form, sizeof form);
    h = hash_step(h, form);
  }
  hash = hash_end(h);
  return odd == 0;
}

// The name that shows each base form: open addressing over the names' indices. A slot
// holds an index + 1 (0 when free) and, in the bits above it, part of the form's hash,
// so that most forms are told apart without reading them.
class Keepers {
 public:
  explicit Keepers(std::size_t count)
      : index_bits_(std::bit_width(count)),
        index_mask_(static_cast<std::uint32_t>((std::uint64_t{1} << index_bits_) - 1)),
        slots_(std::bit_ceil(2 * count + 1), 0) {}

  // Where `form` is, or the free slot where it goes.
  std::size_t find(std::string_view form, std::uint64_t hash, const DirectoryForms& forms) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = tag_of(hash);
    std::size_t at = hash & mask;
    for (std::uint32_t s; (s = slots_[at]) != 0; at = (at + 1) & mask) {
      if ((s & ~index_mask_) == tag && forms.form((s & index_mask_) - 1) == form) break;
    }
    return at;
  }
  bool taken(std::size_t at) const { return slots_[at] != 0; }
  std::size_t keeper(std::size_t at) const { return (slots_[at] & index_mask_) - 1; }
  void put(std::size_t at, std::uint64_t hash, std::size_t index) {
    slots_[at] = tag_of(hash) | static_cast<std::uint32_t>(index + 1);
  }

 private:
  std::uint32_t tag_of(std::uint64_t hash) const {
    return static_cast<std::uint32_t>((hash >> 32) << index_bits_);
  }

  int index_bits_;
  std::uint32_t index_mask_;
  std::vector<std::uint32_t> slots_;
};

}  // namespace

std::string base_form(std::string_view host_name, bool* lossless) {
  // Most names are plain printable ASCII: only their letters change.
  const bool plain = std::all_of(host_name.begin(), host_name.end(),
                                 [](char c) { return c >= 0x20 && c < 0x7F && c != '\\'; });
  if (plain) {
    if (lossless) *lossless = true;
    return upper(host_name);
  }
  bool kept = true;
  std::string form = utf8_to_cp437(host_name, '_', &kept);
  for (char& c : form) {
    if (c == '\\') {
      c = '_';
      kept = false;
    } else {
      c = upper(c);
    }
  }
  if (lossless) *lossless = kept;
  return form;
}

std::size_t extension_start(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return (dot == std::string_view::npos || dot == 0) ? std::string_view::npos : dot;
}

std::string with_tilde(std::string_view form, unsigned n) {
  const std::size_t at = std::min(extension_start(form), form.size());
  std::string out(form.substr(0, at));
  out += '~';
  out += std::to_string(n);
  out += form.substr(at);
  return out;
}

DirectoryForms unique_forms(const HostDirectory& names) {
  const std::size_t count = names.size();
  DirectoryForms out;
  // A base form is never longer than its name; the names' words are written whole.
  out.text_.resize(names.text().size() + 8);
  out.starts_.reserve(count + 1);
  // Ranks are needed only for names that meet another of their base form.
  constexpr std::uint8_t unranked = 0xFF;
  std::vector<std::uint8_t> ranks;
  const auto rank = [&](std::size_t i) {
    if (ranks.empty()) ranks.assign(count, unranked);
    if (ranks[i] == unranked) ranks[i] = rank_of(names.name(i), out.form(i));
    return ranks[i];
  };
  const auto better = [&](std::size_t a, std::size_t b) {
    return rank(a) != rank(b) ? rank(a) < rank(b) : names.name(a) < names.name(b);
  };

  // The name that keeps each base form, and those that must give it up.
  Keepers keepers(count);
  std::vector<std::uint32_t> others;
  std::size_t end = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view name = names.name(i);
    char* at = out.text_.data() + end;
    std::uint64_t hash = 0;
    if (plain_form(name, names.text(), at, hash)) {
      end += name.size();
    } else {
      const std::string form = base_form(name);
      std::copy(form.begin(), form.end(), at);
      end += form.size();
      hash = hash_of(form);
    }
    out.starts_.push_back(static_cast<std::uint32_t>(end));
    const std::size_t slot = keepers.find(out.form(i), hash, out);
    if (!keepers.taken(slot)) {
      keepers.put(slot, hash, i);
    } else if (better(i, keepers.keeper(slot))) {
      others.push_back(static_cast<std::uint32_t>(keepers.keeper(slot)));
      keepers.put(slot, hash, i);
    } else {
      others.push_back(static_cast<std::uint32_t>(i));
    }
  }
  out.text_.resize(end);
  if (others.empty()) return out;

  std::sort(others.begin(), others.end(), [&](std::size_t a, std::size_t b) {
    return out.form(a) != out.form(b) ? out.form(a) < out.form(b) : better(a, b);
  });
  std::unordered_set<std::string> given;
  std::vector<std::pair<std::uint32_t, std::string>> renamed;
  renamed.reserve(others.size());
  std::string_view previous_base;
  unsigned n = 0;
  for (const std::uint32_t i : others) {
    const std::string_view base = out.form(i);
    if (base != previous_base) {
      previous_base = base;
      n = 0;
    }
    std::string candidate;
    do {
      candidate = with_tilde(base, ++n);
    } while (keepers.taken(keepers.find(candidate, hash_of(candidate), out)) ||
             given.count(candidate) != 0);
    given.insert(candidate);
    renamed.emplace_back(i, std::move(candidate));
  }
  // The table finds names by their base forms: replace them only now.
  std::sort(renamed.begin(), renamed.end());
  DirectoryForms result;
  result.starts_.reserve(count + 1);
  auto next = renamed.begin();
  for (std::size_t i = 0; i < count; ++i) {
    if (next != renamed.end() && next->first == i) {
      result.text_ += next->second;
      ++next;
    } else {
      result.text_ += out.form(i);
    }
    result.starts_.push_back(static_cast<std::uint32_t>(result.text_.size()));
  }
  return result;
}

}  // namespace dos
