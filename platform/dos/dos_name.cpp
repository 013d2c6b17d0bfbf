#include "platform/dos/dos_name.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"

namespace dos {
namespace {

// How well a name keeps its base form when others show the same: 0 the host name is the
// form itself, 1 only letters changed case, 2 characters were replaced.
std::uint8_t rank_of(std::string_view host_name, const std::string& form, bool lossless) {
  if (form == host_name) return 0;
  return lossless ? 1 : 2;
}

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

std::vector<std::string> unique_forms(const std::vector<std::string_view>& host_names) {
  const std::size_t count = host_names.size();
  std::vector<std::string> forms(count);
  std::vector<std::uint8_t> ranks(count);
  for (std::size_t i = 0; i < count; ++i) {
    bool lossless = true;
    forms[i] = base_form(host_names[i], &lossless);
    ranks[i] = rank_of(host_names[i], forms[i], lossless);
  }
  auto better = [&](std::size_t a, std::size_t b) {
    return ranks[a] != ranks[b] ? ranks[a] < ranks[b] : host_names[a] < host_names[b];
  };

  // The name that keeps each base form, and those that must give it up. An open
  // addressing table of indices (+1, 0 for a free slot): directories can be large.
  const std::size_t capacity = std::bit_ceil(2 * count + 1);
  std::vector<std::uint32_t> keeper(capacity, 0);
  auto slot_of = [&](std::string_view form) -> std::uint32_t& {
    std::size_t at = std::hash<std::string_view>{}(form) & (capacity - 1);
    while (keeper[at] != 0 && forms[keeper[at] - 1] != form) at = (at + 1) & (capacity - 1);
    return keeper[at];
  };
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t& slot = slot_of(forms[i]);
    if (slot == 0) {
      slot = static_cast<std::uint32_t>(i + 1);
    } else if (better(i, slot - 1)) {
      others.push_back(slot - 1);
      slot = static_cast<std::uint32_t>(i + 1);
    } else {
      others.push_back(i);
    }
  }
  if (others.empty()) return forms;

  std::sort(others.begin(), others.end(), [&](std::size_t a, std::size_t b) {
    return forms[a] != forms[b] ? forms[a] < forms[b] : better(a, b);
  });
  std::unordered_set<std::string> given;
  std::vector<std::string> renamed(others.size());
  std::string previous_base;
  unsigned n = 0;
  for (std::size_t k = 0; k < others.size(); ++k) {
    const std::string& base = forms[others[k]];
    if (base != previous_base) {
      previous_base = base;
      n = 0;
    }
    std::string candidate;
    do {
      candidate = with_tilde(base, ++n);
    } while (slot_of(candidate) != 0 || given.count(candidate) != 0);
    given.insert(candidate);
    renamed[k] = std::move(candidate);
  }
  // The table finds names by their base forms: replace them only now.
  for (std::size_t k = 0; k < others.size(); ++k) forms[others[k]] = std::move(renamed[k]);
  return forms;
}

}  // namespace dos
