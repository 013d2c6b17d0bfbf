#pragma once
// How deep a command interpreter is nested in the interpreters of its session.

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace dos {

// An interpreter's place in the chain of interpreters of its session that started it, one
// inside the other, kept in the session's private directory where no variable of the
// environment can change it: a record "command-<pid>" of its depth (the nearest
// interpreter among its ancestors' depth + 1, else 1). The record is written only when
// the interpreter is about to start a child (record_for_children()), as only an
// interpreter below it reads it; it is removed when this goes.
class CommandNesting {
 public:
  // Ten may lie one inside the other; one started under ten is refused.
  static constexpr int deepest = 10;

  // This process's place; nothing when it would lie deeper than `deepest`. Without a
  // session state file there is nowhere to keep it: depth 1. Ancestors are looked at only
  // when the session's directory holds an interpreter's record.
  static std::optional<CommandNesting> enter();

  CommandNesting(CommandNesting&& other) noexcept;
  CommandNesting& operator=(CommandNesting&&) = delete;
  CommandNesting(const CommandNesting&) = delete;
  CommandNesting& operator=(const CommandNesting&) = delete;
  ~CommandNesting();

  int depth() const { return depth_; }

  // Before a child starts: the session shared (share_session()) and this interpreter's
  // depth recorded in it, once. Unrecorded when the session has no state file or the
  // record cannot be written: an interpreter below it then counts from its parent.
  void record_for_children();

 private:
  explicit CommandNesting(int depth);
  int depth_;
  bool tried_ = false;
  std::filesystem::path record_;
};

}  // namespace dos
