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

namespace dos {

class EnvironmentIndex {
 public:
  // The value of the first entry of that name (exact case), nothing when there is none.
  std::optional<std::string_view> find(std::string_view name);
  // The entry set, or added at the end; `name` holds no '=' and is not empty. As POSIX
  // allows, what getenv() gave for that name before is not good after.
  void set(std::string_view name, std::string_view value);
  void remove(std::string_view name);

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  static constexpr std::size_t nowhere = static_cast<std::size_t>(-1);
  struct Entry {
    std::size_t place = nowhere;  // in environ
    std::string text;             // "NAME=value" when this set it, environ pointing at it
  };

  // The entry of that name, its place in environ checked; nullptr when environ has none.
  Entry* entry_of(std::string_view name);
  void take_index();

  char** indexed_ = nullptr;  // the environ the places were taken from
  // Kept for every name seen, so that a text environ still points at is never freed.
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
  std::string spare_;  // the text an entry had before, until the next set()
};

}  // namespace dos
