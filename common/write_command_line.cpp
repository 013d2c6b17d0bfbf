/*
 * Writes the line and closes the file inside the try, so that a failed write or close is thrown
 * again with the command file's path.
 */
#include "common/write_command_line.h"

#include "common/command_file.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/text_file.h"

namespace common {

void write_command_line(std::string_view line) {
  dos::File file = dos::open_plain_read_write(command_file_path);
  try {
    file.write(line);
    file.close();
  } catch (const dos::Error& e) {
    throw dos::Error(e.what(), e.code(), dos::concerned(command_file_path));
  }
}

}  // namespace common
