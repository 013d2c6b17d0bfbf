# Lays out drive C: in DRIVE with links to the programs in BIN. Entries that are
# already there are left alone, so the user's VIRK1.EXE and VIRK2.EXE survive.
file(MAKE_DIRECTORY ${DRIVE}/MENU)
function(link name target)
  if(NOT EXISTS ${DRIVE}/${name} AND NOT IS_SYMLINK ${DRIVE}/${name})
    file(CREATE_LINK ${BIN}/${target} ${DRIVE}/${name} SYMBOLIC)
  endif()
endfunction()
link(COMMAND.COM command)
link(MENU/KORVELIN.EXE korvelin)
link(MENU/VIRK3.EXE virk3)
if(NOT EXISTS ${DRIVE}/MENU/COMMAND.DAT)
  # The exit line: 255 NUL bytes, so that the first start of the menu finds a file to delete.
  execute_process(COMMAND head -c 255 /dev/zero OUTPUT_FILE ${DRIVE}/MENU/COMMAND.DAT)
endif()
