#pragma once
// DOSKEY's macros: a name that, as the first word of a line typed at the prompt, stands
// for a text of commands with its $ forms: $1 to $9 and $* (the line's words after the
// name, all of them), $T (the next command), $G, $L and $B (>, < and |), $$ ($).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace interpreter {

struct Macro {
  std::string name;  // as defined; matched whatever its case
  std::string text;
  friend bool operator==(const Macro&, const Macro&) = default;
};

class Macros {
 public:
  // Defines `name` as `text`, in place of a macro of that name; an empty text removes it.
  void define(std::string_view name, std::string_view text);
  void clear() { macros_.clear(); }
  const Macro* find(std::string_view name) const;
  // In the order they were first defined.
  const std::vector<Macro>& all() const { return macros_; }
  friend bool operator==(const Macros&, const Macros&) = default;

 private:
  std::vector<Macro> macros_;
};

// The command lines `line` stands for when its first word names a macro: the macro's
// text with its $ forms replaced, split at $T. Nothing when it names none, or when the
// line begins with a blank (as on DOS, the way to a command of a macro's name).
std::optional<std::vector<std::string>> expand_macro(const Macros& macros, std::string_view line);

}  // namespace interpreter
