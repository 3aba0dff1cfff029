# `cmake --install` and `cpack -G DEB`: the program, its assets, a desktop entry and an icon.
# The program finds the assets from its own folder (platform/assets/AssetRoot.h), so the
# layout below is all it needs: PREFIX/bin/petcare and PREFIX/share/petcare/assets.
include(GNUInstallDirs)

# PETCARE_DEBIAN_LAYOUT puts the program where Debian keeps games (/usr/games) for the package;
# a plain `cmake --install --prefix ~/.local` keeps PREFIX/bin. Either way the assets are at
# ../share/petcare/assets from the program's folder.
option(PETCARE_DEBIAN_LAYOUT "Install the program under PREFIX/games, as a Debian package does" OFF)
if(PETCARE_DEBIAN_LAYOUT)
  set(PETCARE_INSTALL_BINDIR games)
else()
  set(PETCARE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS petcare RUNTIME DESTINATION ${PETCARE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/petcare/assets)
install(FILES ${CMAKE_SOURCE_DIR}/game/petcare.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Who answers for the package, and where its software-centre entry points. Settings, so the
# publisher's real address and home page replace these without a code change.
set(PETCARE_MAINTAINER "Pet Care developers <developers@petcare.invalid>" CACHE STRING
  "The package's maintainer, as NAME <ADDRESS>")
set(PETCARE_APP_ID "invalid.petcare.PetCare" CACHE STRING "The software-centre id (reverse domain)")
set(PETCARE_HOMEPAGE "https://petcare.invalid/" CACHE STRING "The game's home page")
set(PETCARE_SCREENSHOT_BASE "https://petcare.invalid/screenshots" CACHE STRING
  "The address docs/screenshots/ is published at")

configure_file(${CMAKE_SOURCE_DIR}/packaging/petcare.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${PETCARE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PETCARE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page is made from the program's own --help, so the two cannot disagree; the
# changelog is compressed as Debian wants it (gzip -9n: no name, no time stamp). Sanitizer and
# fuzz builds make no package, and their program should not run as a build step.
if(NOT PETCARE_SANITIZE AND NOT PETCARE_FUZZ)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  find_program(PETCARE_GZIP gzip REQUIRED)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/petcare.6.gz
    COMMAND $<TARGET_FILE:petcare> --help > ${CMAKE_BINARY_DIR}/packaging/help.txt
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/manpage/help_to_man.py ${PROJECT_VERSION}
      < ${CMAKE_BINARY_DIR}/packaging/help.txt > ${CMAKE_BINARY_DIR}/packaging/petcare.6
    COMMAND ${PETCARE_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/petcare.6
    DEPENDS petcare ${CMAKE_SOURCE_DIR}/tools/manpage/help_to_man.py
    COMMENT "Manual page from petcare --help" VERBATIM)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${PETCARE_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
  add_custom_target(petcare_docs ALL
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/petcare.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/petcare.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/petcare)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/assets/sprites/ui/paw_logo.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME petcare.svg)

set(CPACK_PACKAGE_NAME petcare)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pet-care game for small children")
# Debian wants the description's lines under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "A game for children of two to six: the child picks one of three pets
and looks after it in a little game of five steps (first aid, the dentist,
a bath, nails, feeding or a check-up), dragging the tools onto the pet with
the mouse or a finger. Nothing needs reading, the game plays without sound,
and it never goes online.")
set(CPACK_PACKAGE_CONTACT "${PETCARE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The font is loaded at run time, so no shared-library dependency names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the program links (SDL2 and its image, font and mixer libraries, SQLite,
# Box2D, fmt) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debug information would carry the build folder; the package ships without it.
set(CPACK_STRIP_FILES ON)
include(CPack)
