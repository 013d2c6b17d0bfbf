// deltree: DOS's DELTREE command, installed in C:\DOS.

#include "utils/deltree_command.h"
#include "utils/program_main.h"

int main(int argc, char** argv) {
  return utils::run_command_program(
      argc, argv,
      {"deltree",
       "Usage: DELTREE [/Y] [drive:]path [[drive:]path[...]]\n"
       "Deletes files and directories with all they hold (C:\\DOS\\DELTREE.EXE).\n",
       utils::deltree_command, 1, /*uses_drives=*/true});
}
