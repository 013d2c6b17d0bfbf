// choice: DOS's CHOICE command, installed in C:\DOS.

#include "utils/choice_command.h"
#include "utils/program_main.h"

// Hands the command line to run_command_program with the name, the usage text and choice_command;
// the 255 given along equals what choice_command returns on an error or at the end of input.
int main(int argc, char** argv) {
  return utils::run_command_program(argc, argv,
                                    {"choice",
                                     "Usage: CHOICE [/C[:]keys] [/N] [/S] [/T[:]c,nn] [text]\n"
                                     "Waits for one of the keys and ends with its position as "
                                     "ERRORLEVEL (C:\\DOS\\CHOICE.COM).\n",
                                     utils::choice_command, 255, /*uses_drives=*/false});
}
