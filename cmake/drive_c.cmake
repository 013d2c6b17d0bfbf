# The drive C: that `make run` starts on: build/drive_c, its entries linked to build/bin, laid
# out by the programs' own layout (tools/drive_c).
add_subdirectory(tools/drive_c)
set(ZANTOR_DRIVE_C ${CMAKE_BINARY_DIR}/drive_c)
set(ZANTOR_DRIVE_C_PROGRAMS zantor korvelin virk3 command_interpreter ${ZANTOR_DOS_COMMANDS})
add_custom_target(drive_c
  COMMAND lay_out_drive_c ${ZANTOR_DRIVE_C} ${ZANTOR_BIN_DIR}
  DEPENDS lay_out_drive_c ${ZANTOR_DRIVE_C_PROGRAMS}
  COMMENT "Laying out drive C: in ${ZANTOR_DRIVE_C}" VERBATIM)

# What `make build` builds: the programs and the tool that lays drive C: out, no test.
add_custom_target(programs DEPENDS lay_out_drive_c ${ZANTOR_DRIVE_C_PROGRAMS})
