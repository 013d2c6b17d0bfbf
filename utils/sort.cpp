// sort: DOS's SORT command, installed in C:\DOS.

#include "utils/program_main.h"
#include "utils/sort_command.h"

int main(int argc, char** argv) {
  return utils::run_command_program(
      argc, argv,
      {"sort",
       "Usage: SORT [/R] [/+n]\n"
       "Writes the lines of its input in DOS's order (C:\\DOS\\SORT.EXE).\n",
       utils::sort_command, 1, /*uses_drives=*/false});
}
