#pragma once
// The drives of the fuzz targets that reach the disk: C: and D: on temporary directories
// (under $TMPDIR when set, so that what a crashed run leaves stays where its runner looks),
// E: a drive that cannot be read, and the process's DOS session on them with C:\MENU
// current. Made at the first call; removed when the run ends.

#include "platform/dos/temp_drives.h"

namespace fuzz {

const dos::test::TempDrives& temp_drives();

}  // namespace fuzz
