#pragma once
// The process's environment (environ) found by name through an index of its own, and a
// variable that is there already set by replacing its entry: a batch loop that reads and
// sets variables on every line costs no walk of environ, and no copy of the table.
//
// environ stays the one environment: programs started and getenv() see every change at
// once. What another module does to it with setenv() or unsetenv() is seen too: the index
// is taken again when environ moved, an entry is checked before it is trusted, and a name
// not in the index is looked for in environ itself.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace dos {

class EnvironmentIndex {
 public:
  // The value of the first entry of that name (exact case), nothing when there is none.
  std::optional<std::string_view> find(std::string_view name);
  // The entry set, or added at the end; `name` holds no '=' and is not empty.
  void set(std::string_view name, std::string_view value);
  void remove(std::string_view name);

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  std::optional<std::size_t> place_of(std::string_view name);
  void take_index();

  char** indexed_ = nullptr;  // the environ the places were taken from
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> places_;
  // Every "NAME=value" this set, as the C library keeps those setenv() made: a pointer
  // getenv() gave stays good after the variable changes, and a value set again (a loop's
  // counter) costs nothing more.
  std::unordered_set<std::string> entries_;
  std::string entry_;  // the entry being made, its room kept from one to the next
};

}  // namespace dos
