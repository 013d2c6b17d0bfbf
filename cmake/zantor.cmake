# Helpers shared by every folder's CMakeLists.txt.

set(ZANTOR_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(ZANTOR_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zantor)

# zantor_program(<target> <output-name> [BIN] [STATIC]): one of the system's four programs.
# It is built into build/bin; BIN installs it on PATH, else under libexec/zantor.
# A program that links libraries of the distribution (ncurses' terminal library for the
# window programs) links them as its shared libraries, so that the distribution's fixes
# reach it; the C++ run time goes inside it, since loading and relocating the shared one
# would cost a quarter more at each start of the menu (the launcher starts it at every turn). STATIC is
# for a program that links none but the C and C++ run times: it is one static
# position-independent image without unused sections, with no loader or relocations at
# each start and a small resident image (the launcher stays under every program). The
# sanitizers need the shared run times.
function(zantor_program target output)
  cmake_parse_arguments(ARG "BIN;STATIC" "" "" ${ARGN})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output}
    RUNTIME_OUTPUT_DIRECTORY ${ZANTOR_BIN_DIR})
  target_compile_definitions(${target} PRIVATE ZANTOR_VERSION="${PROJECT_VERSION}")
  if(ZANTOR_SANITIZE OR ZANTOR_FUZZ)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  elseif(ARG_STATIC)
    zantor_static_image(${target})
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections
                        -Wl,--as-needed)
  endif()
  if(ARG_BIN)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  else()
    install(TARGETS ${target} RUNTIME DESTINATION ${ZANTOR_LIBEXEC_DIR})
  endif()
endfunction()

# zantor_static_image(<target>): linked as one static position-independent image (the
# benchmarks also build the window programs so, to compare).
function(zantor_static_image target)
  target_link_options(${target} PRIVATE -static-pie -Wl,--gc-sections)
endfunction()

# zantor_unit_test(<name> SOURCES ... LIBS ...): a GoogleTest binary run by CTest,
# labelled "unit" so that the sanitizer configuration runs it too.
function(zantor_unit_test name)
  if(NOT ZANTOR_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." PROPERTIES LABELS unit DISCOVERY_TIMEOUT 30)
endfunction()

# zantor_e2e_test(<name> SOURCES ... LIBS ... [NEEDS target...]): real programs on a
# pseudo-terminal. The programs are passed in by the environment variable ZANTOR_BIN.
function(zantor_e2e_test name)
  if(NOT ZANTOR_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;NEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} e2e_harness GTest::gtest GTest::gtest_main)
  if(ARG_NEEDS)
    add_dependencies(${name} ${ARG_NEEDS})
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." PROPERTIES LABELS e2e
    ENVIRONMENT "ZANTOR_BIN=${ZANTOR_BIN_DIR}" DISCOVERY_TIMEOUT 30)
endfunction()

# zantor_layer_check(<library>): a program that does nothing, linked with the whole of
# <library> and only what <library> links, so that a library reaching into a layer above
# it (or into anything it does not name) fails the build with an undefined reference.
function(zantor_layer_check library)
  set(main ${CMAKE_BINARY_DIR}/layer_check_main.cpp)
  file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
  add_executable(${library}_layer_check ${main})
  target_link_libraries(${library}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endfunction()
