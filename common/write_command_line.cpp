#include "common/write_command_line.h"

#include "common/command_file.h"
#include "platform/dos/text_file.h"

namespace common {

void write_command_line(std::string_view line) {
  dos::File file = dos::open_read_write(command_file_path);
  file.write(line);
  file.close();
}

}  // namespace common
