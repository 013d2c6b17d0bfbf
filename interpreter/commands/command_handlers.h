#pragma once
// The internal commands, one handler each (the table is in internal_commands.cpp).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/commands/command_context.h"
#include "platform/dos/drives.h"

namespace interpreter {

Status drive_command(const SimpleCommand&, Context&);     // D:
Status cd_command(const SimpleCommand&, Context&);        // CD, CHDIR
Status md_command(const SimpleCommand&, Context&);        // MD, MKDIR
Status rd_command(const SimpleCommand&, Context&);        // RD, RMDIR
Status dir_command(const SimpleCommand&, Context&);       // DIR
Status type_command(const SimpleCommand&, Context&);      // TYPE
Status more_command(const SimpleCommand&, Context&);      // MORE
Status pause_command(const SimpleCommand&, Context&);     // PAUSE
Status del_command(const SimpleCommand&, Context&);       // DEL, ERASE
Status copy_command(const SimpleCommand&, Context&);      // COPY
Status ren_command(const SimpleCommand&, Context&);       // REN, RENAME
Status move_command(const SimpleCommand&, Context&);      // MOVE
Status prompt_command(const SimpleCommand&, Context&);    // PROMPT
Status date_command(const SimpleCommand&, Context&);      // DATE
Status time_command(const SimpleCommand&, Context&);      // TIME
Status vol_command(const SimpleCommand&, Context&);       // VOL
Status label_command(const SimpleCommand&, Context&);     // LABEL
Status truename_command(const SimpleCommand&, Context&);  // TRUENAME
Status chcp_command(const SimpleCommand&, Context&);      // CHCP
Status break_command(const SimpleCommand&, Context&);     // BREAK
Status verify_command(const SimpleCommand&, Context&);    // VERIFY
Status set_command(const SimpleCommand&, Context&);       // SET
Status path_command(const SimpleCommand&, Context&);      // PATH
Status cls_command(const SimpleCommand&, Context&);       // CLS
Status echo_command(const SimpleCommand&, Context&);      // ECHO
Status ver_command(const SimpleCommand&, Context&);       // VER
Status exit_command(const SimpleCommand&, Context&);      // EXIT
Status rem_command(const SimpleCommand&, Context&);       // REM
Status goto_command(const SimpleCommand&, Context&);      // GOTO
Status shift_command(const SimpleCommand&, Context&);     // SHIFT
Status call_command(const SimpleCommand&, Context&);      // CALL
Status if_command(const SimpleCommand&, Context&);        // IF
Status for_command(const SimpleCommand&, Context&);       // FOR
Status doskey_command(const SimpleCommand&, Context&);    // DOSKEY

// Helpers the handlers share.
std::string version_line();  // VER's
// CommandError "Too many parameters - X" when there are more than `max` arguments.
void expect_at_most(const SimpleCommand& command, std::size_t max);
// The first argument; CommandError "Required parameter missing" without one.
const std::string& required_argument(const SimpleCommand& command);
// Whether a DOS path names an existing directory.
bool names_directory(std::string_view dos_path);
// The message COPY, MOVE and REN give for a failure of the platform's.
std::string file_error_text(const std::exception& error);

// A host name or path as a command writes it: on the terminal its control bytes as '_',
// so that a name cannot clear the screen or retitle the window; to a file or pipe as it is.
std::string host_text_out(const Context& context, std::string_view host_text);
// VOL's lines, which DIR begins with: no label, and the serial number, which is the
// number of the host device that holds the drive's directory.
std::vector<std::string> volume_lines(const dos::Drive& drive);
// The file count COPY and MOVE end with: "        2 file(s) copied".
std::string file_count(std::size_t count, std::string_view what);

}  // namespace interpreter
