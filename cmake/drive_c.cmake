# The drive C: that `make run` starts on: build/drive_c, its entries linked to build/bin.
set(ZANTOR_DRIVE_C ${CMAKE_BINARY_DIR}/drive_c)
add_custom_target(drive_c
  COMMAND ${CMAKE_COMMAND} -DDRIVE=${ZANTOR_DRIVE_C} -DBIN=${ZANTOR_BIN_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lay_out_drive_c.cmake
  COMMENT "Laying out drive C: in ${ZANTOR_DRIVE_C}")
