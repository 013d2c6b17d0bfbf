// tree: DOS's TREE command, installed in C:\DOS.

#include "utils/program_main.h"
#include "utils/tree_command.h"

int main(int argc, char** argv) {
  return utils::run_command_program(
      argc, argv,
      {"tree",
       "Usage: TREE [drive:][path] [/F] [/A]\n"
       "Draws the directories below a path, /F with their files, /A in ASCII "
       "(C:\\DOS\\TREE.COM).\n",
       utils::tree_command, 1, /*uses_drives=*/true});
}
