# Draws the README's screenshots from the programs' real screens (cmake -P):
#   -DSCREENSHOT=<the tool> -DBIN=<the programs> -DOUT=<docs folder> -DLAYOUT=<the tool that lays out drive C:>
# Drive C: lies at a fixed path, so that the drive list shows the same on every machine.
set(base /tmp/zantor-docs)
set(drive ${base}/c)
if(IS_SYMLINK ${base} OR (EXISTS ${base} AND NOT IS_DIRECTORY ${base}))
  message(FATAL_ERROR "${base} is not a directory of ours; remove it first")
endif()
file(REMOVE_RECURSE ${drive})
file(MAKE_DIRECTORY ${base})
execute_process(COMMAND ${LAYOUT} ${drive} ${BIN} COMMAND_ERROR_IS_FATAL ANY)

set(terminal --env "ZANTOR_DRIVES=C=${drive}\;Z=/" --env LANG=C.UTF-8 --env LC_ALL=C.UTF-8
             --unset ZANTOR_SESSION --unset COMSPEC --cwd ${drive})

# The menu in C:\MENU, with the third run choice and two parameters: a Tab to the
# directory list, M (to MENU) and Enter; a click on "Run VIRK 3 as child", one in the box.
execute_process(COMMAND ${SCREENSHOT} ${terminal}
    --wait "Run selected exe prog" --keys "\\tm\\r" --wait KORVELIN.EXE
    --keys "\\e[<0;14;10M\\e[<0;14;10m" --keys "\\e[<0;20;22M\\e[<0;20;22m" --keys "one  two" --wait "one  two"
    --out ${OUT}/menu.svg -- ${BIN}/korvelin
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Wrote ${OUT}/menu.svg")

# The viewer as the launcher starts it for those parameters.
if(EXISTS ${BIN}/virk3)
  execute_process(COMMAND ${SCREENSHOT} ${terminal} --wait "ONE TWO" --out ${OUT}/viewer.svg -- ${BIN}/virk3 one two
    COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "Wrote ${OUT}/viewer.svg")
else()
  message(WARNING "${BIN}/virk3 is not built: docs/viewer.svg left as it is")
endif()
file(REMOVE_RECURSE ${base})
