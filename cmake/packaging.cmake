# Release: the manual pages, the README's screenshots and their tool, and the Debian
# package. `cmake --install` puts zantor under bin and the other programs under
# libexec/zantor (zantor_program); the first start of an installed zantor lays out the
# user's drive C: with links to them.
add_subdirectory(tools/screenshot)
add_subdirectory(docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zantor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZANTOR developers")
set(CPACK_PACKAGE_CONTACT "ZANTOR developers <zantor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu shell for text terminals, as a PC under MS-DOS ran it")
set(CPACK_PACKAGE_DESCRIPTION "zantor is a resident launcher that alternates between a full-screen
character-mode menu and the program chosen in it. The menu has drive,
directory and file lists, three run choices, a box for the parameters and
a shell to a DOS-like command prompt. Drive letters stand for host
directories; the default drive C: is laid out in the user's data
directory on the first start.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The programs are static images with ncursesw inside; what they need of ncurses at run
# time is its terminal database. shlibdeps adds any shared library a build links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ncurses-base")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/")
include(CPack)
