#include "platform/dos/dos_name.h"

#include <algorithm>
#include <array>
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

// Forms are hashed eight bytes at a time, as one word with the first byte lowest on any
// machine: the names are placed with one hash and looked up with the other, so both must
// read the bytes alike.
std::uint64_t load(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// The low `n` (1 to 7) bytes of a word.
constexpr std::uint64_t low_bytes(std::size_t n) { return ~std::uint64_t{0} >> (8 * (8 - n)); }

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
    char last[8] = {};
    std::memcpy(last, form.data() + k, form.size() - k);
    h = hash_step(h, load(last));
  }
  return hash_end(h);
}

// hash_of a form followed by at least 7 bytes that may be read.
std::uint64_t hash_of_padded(const char* form, std::size_t size) {
  std::uint64_t h = size;
  std::size_t k = 0;
  for (; k + 8 <= size; k += 8) h = hash_step(h, load(form + k));
  if (k < size) h = hash_step(h, load(form + k) & low_bytes(size - k));
  return hash_end(h);
}

// Whether a base form changes a byte otherwise than in case: all but printable ASCII,
// and '\\'.
constexpr bool changed_otherwise(unsigned char c) { return c < 0x20 || c >= 0x7F || c == '\\'; }

// Bytes at `in` with their ASCII letters in upper case, written at `out`: whether one of
// them is changed otherwise by a base form. A block of fixed size, done many bytes at a time.
constexpr std::size_t block = 64;
bool upper_block(const unsigned char* in, char* out, std::size_t size = block) {
  unsigned char any = 0;
  for (std::size_t k = 0; k < size; ++k) {
    out[k] = static_cast<char>(upper(in[k]));
    any |= changed_otherwise(in[k]) ? 1 : 0;
  }
  return any != 0;
}

// `text` with its ASCII letters in upper case, written at `out`; gives where the bytes are
// that a base form changes otherwise, in order.
std::vector<std::uint32_t> upper_text(std::string_view text, char* out) {
  std::vector<std::uint32_t> odd;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const auto note = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      if (changed_otherwise(in[k])) odd.push_back(static_cast<std::uint32_t>(k));
    }
  };
  std::size_t k = 0;
  for (; k + block <= text.size(); k += block) {
    if (upper_block(in + k, out + k)) note(k, k + block);
  }
  if (upper_block(in + k, out + k, text.size() - k)) note(k, text.size());
  return odd;
}

// The base forms of a directory's names, one after the other, with 8 bytes more that may
// be read (hash_of_padded).
struct BaseForms {
  std::string text;
  std::vector<std::uint32_t> starts;  // where each form begins, then where the last ends
  std::string_view form(std::size_t i) const {
    return std::string_view(text.data() + starts[i], starts[i + 1] - starts[i]);
  }
};

// The forms are the names in upper case but where a name holds other bytes that its form
// changes: such a form is shorter, and the forms after it move down.
BaseForms base_forms(const HostDirectory& names) {
  const std::string_view text = names.text();
  BaseForms out;
  out.text.resize(text.size() + 8);
  out.starts.resize(names.size() + 1, 0);
  const std::vector<std::uint32_t> odd = upper_text(text, out.text.data());
  auto next_odd = odd.begin();
  std::size_t end = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = names.name(i);
    const auto start = static_cast<std::size_t>(name.data() - text.data());
    const std::size_t stop = start + name.size();
    if (next_odd == odd.end() || *next_odd >= stop) {
      if (end != start) std::copy_n(out.text.data() + start, name.size(), out.text.data() + end);
      end += name.size();
    } else {
      const std::string base = base_form(name);
      std::copy(base.begin(), base.end(), out.text.data() + end);
      end += base.size();
      while (next_odd != odd.end() && *next_odd < stop) ++next_odd;
    }
    out.starts[i + 1] = static_cast<std::uint32_t>(end);
  }
  out.text.resize(end + 8);
  return out;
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
  std::size_t find(std::string_view form, std::uint64_t hash, const BaseForms& forms) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = tag_of(hash);
    std::size_t at = hash & mask;
    for (std::uint32_t s; (s = slots_[at]) != 0; at = (at + 1) & mask) {
      if ((s & ~index_mask_) == tag && forms.form((s & index_mask_) - 1) == form) break;
    }
    return at;
  }
  // Asks for the slot where a hash's search begins, so that it is at hand when needed:
  // the table is larger than the caches.
  void fetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }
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
  BaseForms forms = base_forms(names);
  // Ranks are needed only for names that meet another of their base form.
  constexpr std::uint8_t unranked = 0xFF;
  std::vector<std::uint8_t> ranks;
  const auto rank = [&](std::size_t i) {
    if (ranks.empty()) ranks.assign(count, unranked);
    if (ranks[i] == unranked) ranks[i] = rank_of(names.name(i), forms.form(i));
    return ranks[i];
  };
  const auto better = [&](std::size_t a, std::size_t b) {
    return rank(a) != rank(b) ? rank(a) < rank(b) : names.name(a) < names.name(b);
  };

  // The name that keeps each base form, and those that must give it up. The forms are
  // hashed a batch at a time, their slots asked for before any of them is placed.
  Keepers keepers(count);
  std::vector<std::uint32_t> others;
  constexpr std::size_t batch = 64;
  std::array<std::uint64_t, batch> hashes{};
  for (std::size_t first = 0; first < count; first += batch) {
    const std::size_t last = std::min(first + batch, count);
    for (std::size_t i = first; i < last; ++i) {
      const std::string_view form = forms.form(i);
      hashes[i - first] = hash_of_padded(form.data(), form.size());
      keepers.fetch(hashes[i - first]);
    }
    for (std::size_t i = first; i < last; ++i) {
      const std::uint64_t hash = hashes[i - first];
      const std::size_t slot = keepers.find(forms.form(i), hash, forms);
      if (!keepers.taken(slot)) {
        keepers.put(slot, hash, i);
      } else if (better(i, keepers.keeper(slot))) {
        others.push_back(static_cast<std::uint32_t>(keepers.keeper(slot)));
        keepers.put(slot, hash, i);
      } else {
        others.push_back(static_cast<std::uint32_t>(i));
      }
    }
  }
  DirectoryForms out;
  if (others.empty()) {
    forms.text.resize(forms.starts.back());
    out.text_ = std::move(forms.text);
    out.starts_ = std::move(forms.starts);
    return out;
  }

  std::sort(others.begin(), others.end(), [&](std::size_t a, std::size_t b) {
    return forms.form(a) != forms.form(b) ? forms.form(a) < forms.form(b) : better(a, b);
  });
  std::unordered_set<std::string> given;
  std::vector<std::pair<std::uint32_t, std::string>> renamed;
  renamed.reserve(others.size());
  std::string_view previous_base;
  unsigned n = 0;
  for (const std::uint32_t i : others) {
    const std::string_view base = forms.form(i);
    if (base != previous_base) {
      previous_base = base;
      n = 0;
    }
    std::string candidate;
    do {
      candidate = with_tilde(base, ++n);
    } while (keepers.taken(keepers.find(candidate, hash_of(candidate), forms)) ||
             given.count(candidate) != 0);
    given.insert(candidate);
    renamed.emplace_back(i, std::move(candidate));
  }
  // The table finds names by their base forms: replace them only now.
  std::sort(renamed.begin(), renamed.end());
  out.starts_.reserve(count + 1);
  auto next = renamed.begin();
  for (std::size_t i = 0; i < count; ++i) {
    if (next != renamed.end() && next->first == i) {
      out.text_ += next->second;
      ++next;
    } else {
      out.text_ += forms.form(i);
    }
    out.starts_.push_back(static_cast<std::uint32_t>(out.text_.size()));
  }
  return out;
}

}  // namespace dos
