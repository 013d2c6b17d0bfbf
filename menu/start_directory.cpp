/*
 * Settles on a readable drive first, then climbs from its current directory towards the root until
 * the host has the directory.
 */
#include "menu/start_directory.h"

#include <filesystem>
#include <system_error>

#include "platform/dos/drives.h"
#include "platform/dos/session.h"

namespace menu {

void move_to_a_directory_still_there() {
  dos::Session& session = dos::session();
  const dos::Drive* drive = session.drives().find(session.current_drive());
  if (drive == nullptr || !dos::drive_readable(*drive)) {
    session.set_current_drive('C');
    drive = session.drives().find('C');
  }
  std::filesystem::path relative =
      session.current_host_directory(drive->letter).lexically_relative(drive->host);
  std::filesystem::path kept = relative;
  std::error_code ec;
  // With GAMES/OLD and GAMES both gone, relative goes from GAMES/OLD to GAMES to empty, the
  // drive's root. Passing ec makes a failed lookup count as "not there" instead of throwing.
  while (!relative.empty() && relative != "." &&
         !std::filesystem::is_directory(drive->host / relative, ec)) {
    relative = relative.parent_path();
  }
  if (relative == ".") relative.clear();
  if (relative != kept) session.set_current_directory(drive->letter, relative);
}

}  // namespace menu
