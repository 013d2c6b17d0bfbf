#pragma once
// The command file at the menu's load: the last turn's line is removed.

namespace menu {

// Deletes c:\menu\command.dat. When there is no entry of that name there is nothing to
// delete and the load goes on. Anything there that is not a plain file the menu may write
// (read-only, a directory, a FIFO, a device, a dangling link) is refused with
// dos::Error("Path/File access error") and left in place, so the menu never writes into
// it.
void delete_command_file();

}  // namespace menu
