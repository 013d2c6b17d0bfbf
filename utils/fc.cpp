// fc: DOS's FC command, installed in C:\DOS.

#include "utils/fc_command.h"
#include "utils/program_main.h"

// Hands the command line to run_command_program with FC's name and usage text, status 2 for
// failures and a request for the DOS drives.
int main(int argc, char** argv) {
  return utils::run_command_program(
      argc, argv,
      {"fc",
       "Usage: FC [/A] [/C] [/L] [/LBn] [/N] [/T] [/W] [/nnnn] file1 file2\n"
       "       FC /B file1 file2\n"
       "Compares two files and shows where they differ (C:\\DOS\\FC.EXE).\n",
       utils::fc_command, 2, /*uses_drives=*/true});
}
