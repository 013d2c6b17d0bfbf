// The DOS forms of a directory's names on any names, against a plain implementation of
// the same rules: each name's base form; where several names show one, the best keeps it
// (its own form, else one that only changed case, else the first in byte order) and the
// others, best first, take "~N" before the extension with the lowest N that is neither a
// base form of the directory nor given already.
//
// Input: the names, '/' between them (empty ones and repeats dropped).

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <dirent.h>

#include "fuzz/check.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/host_directory.h"

namespace {

std::vector<std::string> names_of(std::string_view input) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('/'), input.size());
    std::string name(input.substr(0, end));
    if (!name.empty() && seen.insert(name).second) names.push_back(std::move(name));
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  return names;
}

std::vector<std::string> expected_forms(const std::vector<std::string>& names) {
  std::vector<std::string> forms;
  std::vector<int> ranks;
  for (const std::string& name : names) {
    bool lossless = true;
    forms.push_back(dos::base_form(name, &lossless));
    ranks.push_back(forms.back() == name ? 0 : lossless ? 1 : 2);
  }
  const auto order = [&](std::size_t i) { return std::tie(forms[i], ranks[i], names[i]); };
  std::map<std::string, std::size_t> keeper;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto [at, added] = keeper.emplace(forms[i], i);
    if (!added && order(i) < order(at->second)) at->second = i;
  }
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (keeper.at(forms[i]) != i) others.push_back(i);
  }
  std::sort(others.begin(), others.end(),
            [&](std::size_t a, std::size_t b) { return order(a) < order(b); });
  std::vector<std::string> out = forms;
  std::set<std::string> given;
  std::string base;
  unsigned n = 0;
  for (const std::size_t i : others) {
    if (forms[i] != base) {
      base = forms[i];
      n = 0;
    }
    std::string candidate;
    do {
      candidate = dos::with_tilde(base, ++n);
    } while (keeper.count(candidate) != 0 || given.count(candidate) != 0);
    given.insert(candidate);
    out[i] = candidate;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> names =
      names_of(std::string_view(reinterpret_cast<const char*>(data), size));
  dos::HostDirectory directory;
  for (const std::string& name : names) directory.add(name, DT_REG);
  const dos::DirectoryForms forms = dos::unique_forms(directory);
  const std::vector<std::string> expected = expected_forms(names);
  fuzz::require(forms.size() == expected.size(), "one form for each name");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    fuzz::require(forms.form(i) == expected[i], "each form as the rules give it");
  }
  return 0;
}
