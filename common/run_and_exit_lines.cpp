/*
 * Builds the bytes of both command lines, NULs included; the parameters "  a   b  " become "a   b"
 * and are followed by one blank.
 */
#include "common/run_and_exit_lines.h"

#include "platform/dos/blanks.h"

namespace common {

std::string_view parameter_text(std::string_view text_box) { return dos::trim_blanks(text_box); }

std::string run_line(std::string_view run_choice_path, std::string_view text_box) {
  std::string line(run_choice_path);
  line += ' ';
  if (const auto parameters = parameter_text(text_box); !parameters.empty()) {
    line += parameters;
    line += ' ';
  }
  line += '\0';
  return line;
}

std::string exit_line() { return std::string(exit_line_size, '\0'); }

}  // namespace common
