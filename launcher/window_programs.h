#pragma once
// The window programs among the programs the launcher starts: they read the keys raw once
// their screen is up, and start with the keyboard's signals off until then.

#include <string_view>

#include "platform/dos/exec.h"

namespace launcher {

// Off for the viewer (the menu's third run choice, whatever program `name` finds there),
// so that a Ctrl-C typed while it starts is a key to it; as they are for any other
// program, for Ctrl-C to end it.
dos::KeyboardSignals keyboard_signals_for(std::string_view name);

}  // namespace launcher
