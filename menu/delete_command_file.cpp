/*
 * Reads the entry's attributes before it deletes anything, so that a refused entry is still there
 * when the error is thrown.
 */
#include "menu/delete_command_file.h"

#include "common/command_file.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"
#include "platform/dos/text_file.h"

namespace menu {

void delete_command_file() {
  namespace attr = dos::attr;
  // Every entry of that name, whatever its attributes.
  const auto attributes = dos::entry_attributes(common::command_file_path);
  if (!attributes) return;
  // One of the three bits is enough to refuse; delete_file is reached only when none is set.
  if ((*attributes & (attr::read_only | attr::system | attr::directory)) != 0)
    throw dos::Error(dos::Code::access_denied, dos::concerned(common::command_file_path));
  dos::delete_file(common::command_file_path);
}

}  // namespace menu
