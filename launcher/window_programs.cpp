/*
 * Picks the keyboard mode for a program by searching for it and comparing the path found with the
 * viewer's.
 */
#include "launcher/window_programs.h"

#include "common/command_file.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/search.h"

namespace launcher {

dos::KeyboardSignals keyboard_signals_for(std::string_view name) {
  const auto program = dos::search_program(name);
  // The comparison below is case-sensitive, so the viewer's path is brought to upper case first.
  const std::string viewer = dos::upper(common::run_choice_paths.back());
  return program && program->path == viewer ? dos::KeyboardSignals::off
                                            : dos::KeyboardSignals::as_they_are;
}

}  // namespace launcher
