// find: DOS's FIND command, installed in C:\DOS.

#include "utils/find_command.h"
#include "utils/program_main.h"

int main(int argc, char** argv) {
  return utils::run_command_program(
      argc, argv,
      {"find",
       "Usage: FIND [/V] [/C] [/N] [/I] \"string\" [[drive:][path]filename ...]\n"
       "Writes the lines of files or of the input that hold a string (C:\\DOS\\FIND.EXE).\n",
       utils::find_command, 2, /*uses_drives=*/true});
}
