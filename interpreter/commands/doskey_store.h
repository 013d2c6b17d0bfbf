#pragma once
// DOSKEY's history and macros kept for the whole session, in its private directory, so
// that every interpreter of the session (Shell to Dos again, COMMAND within COMMAND) has
// them; they go with the session. A session without a state file keeps them in memory.

#include "interpreter/command_line/macros.h"
#include "interpreter/console/line_editor.h"

namespace interpreter {

// The history and the macros as the session's interpreters left them; each untouched
// when the session has none kept.
void load_history(History& history);
void load_macros(Macros& macros);
// Replaces the session's copy whole. One that cannot be written is lost quietly: the
// interpreter goes on with its own.
void save_history(const History& history);
void save_macros(const Macros& macros);

}  // namespace interpreter
