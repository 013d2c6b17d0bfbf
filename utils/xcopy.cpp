// xcopy: DOS's XCOPY command, installed in C:\DOS.

#include "utils/program_main.h"
#include "utils/xcopy_command.h"

// Status 4 is also what xcopy_command returns for a wrong command line, so a missing session gives
// the caller the same status.
int main(int argc, char** argv) {
  return utils::run_command_program(
      argc, argv,
      {"xcopy",
       "Usage: XCOPY source [destination] [/A | /M] [/D:date] [/P] [/S [/E]] [/V] [/W]\n"
       "             [/Y | /-Y]\n"
       "Copies files and directory trees (C:\\DOS\\XCOPY.EXE).\n",
       utils::xcopy_command, 4, /*uses_drives=*/true});
}
