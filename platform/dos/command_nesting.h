#pragma once
// How deep a command interpreter is nested in the interpreters of its session.

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace dos {

// An interpreter's place in the chain of interpreters of its session that started it, one
// inside the other, kept in the session's private directory where no variable of the
// environment can change it: a record "command-<pid>" of its depth (the nearest
// interpreter among its ancestors' depth + 1, else 1), removed when this goes.
class CommandNesting {
 public:
  // Ten may lie one inside the other; one started under ten is refused.
  static constexpr int deepest = 10;

  // This process's place; nothing when it would lie deeper than `deepest`. Without a
  // session state file there is nowhere to keep it: depth 1, unrecorded.
  static std::optional<CommandNesting> enter();

  CommandNesting(CommandNesting&& other) noexcept;
  CommandNesting& operator=(CommandNesting&&) = delete;
  CommandNesting(const CommandNesting&) = delete;
  CommandNesting& operator=(const CommandNesting&) = delete;
  ~CommandNesting();

  int depth() const { return depth_; }

 private:
  CommandNesting(int depth, std::filesystem::path record);
  int depth_;
  std::filesystem::path record_;
};

}  // namespace dos
