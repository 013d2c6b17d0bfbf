// attrib: DOS's ATTRIB command, installed in C:\DOS.

#include "utils/attrib_command.h"
#include "utils/program_main.h"

int main(int argc, char** argv) {
  return utils::run_command_program(
      argc, argv,
      {"attrib",
       "Usage: ATTRIB [+R|-R] [+A|-A] [+S|-S] [+H|-H] [[drive:][path]name] [/S]\n"
       "Shows or changes the attributes of files (C:\\DOS\\ATTRIB.EXE).\n",
       utils::attrib_command, 1, /*uses_drives=*/true});
}
