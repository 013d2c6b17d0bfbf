# Release: the manual pages, the documents, the README's screenshots and their tool, bash
# completion, and the Debian package. `cmake --install` puts zantor under bin and the other
# programs under libexec/zantor (zantor_program); the first start of an installed zantor
# lays out the user's drive C: with links to them.
add_subdirectory(tools/screenshot)
add_subdirectory(docs)

# One version, the project's: the changelog's newest entry must carry it.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^zantor \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog begins with \"${changelog_top}\", "
                      "not with the project's version ${PROJECT_VERSION}")
endif()

set(doc_dir ${CMAKE_BINARY_DIR}/doc)
add_custom_command(OUTPUT ${doc_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${doc_dir}
  COMMAND gzip -9n < ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${doc_dir}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog VERBATIM)
add_custom_target(documents ALL DEPENDS ${doc_dir}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
              ${doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, where its links lead beside it.
install(FILES ${PROJECT_SOURCE_DIR}/docs/menu.svg ${PROJECT_SOURCE_DIR}/docs/viewer.svg
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# Only zantor is on the user's PATH: the others are started by it, from libexec.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/bash-completion/zantor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The package's Maintainer is the builder's: ZANTOR_MAINTAINER, else DEBFULLNAME and DEBEMAIL
# as Debian's tools take them, else git's user.
set(default_maintainer "")
if(DEFINED ENV{DEBEMAIL})
  set(default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} config user.name WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE git_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} config user.email WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE git_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(git_name AND git_email)
      set(default_maintainer "${git_name} <${git_email}>")
    endif()
  endif()
endif()
set(ZANTOR_MAINTAINER "${default_maintainer}" CACHE STRING
    "The Debian package's Maintainer: \"Name <address>\"")
set(ZANTOR_HOMEPAGE "" CACHE STRING "The Debian package's Homepage field (left out when empty)")
set(ZANTOR_VCS_GIT "" CACHE STRING "The Debian package's Vcs-Git field (left out when empty)")
set(ZANTOR_VCS_BROWSER "" CACHE STRING "The Debian package's Vcs-Browser field (left out when empty)")

# `make package`: build/package/zantor_<version>_<arch>.deb.
find_program(DPKG dpkg)
if(DPKG)
  execute_process(COMMAND ${DPKG} --print-architecture OUTPUT_VARIABLE ZANTOR_DEB_ARCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(ZANTOR_DEB_URL_FIELDS "")
  foreach(field Homepage:ZANTOR_HOMEPAGE Vcs-Git:ZANTOR_VCS_GIT Vcs-Browser:ZANTOR_VCS_BROWSER)
    string(REPLACE ":" ";" field ${field})
    list(GET field 0 name)
    list(GET field 1 variable)
    if(${variable})
      string(APPEND ZANTOR_DEB_URL_FIELDS "${name}: ${${variable}}\n")
    endif()
  endforeach()
  set(INSTALLED_SIZE "@INSTALLED_SIZE@")
  set(DEPENDS "@DEPENDS@")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/control.in
                 ${CMAKE_BINARY_DIR}/deb/control.in @ONLY)
  if(ZANTOR_MAINTAINER)
    add_custom_target(deb
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-deb ${CMAKE_BINARY_DIR}
              ${CMAKE_BINARY_DIR}/deb/control.in ${CMAKE_BINARY_DIR}
      DEPENDS ${ZANTOR_DRIVE_C_PROGRAMS} man_pages documents
      USES_TERMINAL)
  else()
    add_custom_target(deb
      COMMAND ${CMAKE_COMMAND} -E echo "Set the package's Maintainer: -DZANTOR_MAINTAINER='Name <address>', or DEBFULLNAME and DEBEMAIL"
      COMMAND false)
  endif()
endif()
