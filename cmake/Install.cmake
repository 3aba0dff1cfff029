# `cmake --install` and `cpack -G DEB`: the program, its assets, a desktop entry and an icon.
# The program finds the assets from its own folder (platform/assets/AssetRoot.h), so the
# layout below is all it needs: PREFIX/bin/petcare and PREFIX/share/petcare/assets.
include(GNUInstallDirs)

install(TARGETS petcare RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/petcare/assets)
install(FILES ${CMAKE_SOURCE_DIR}/game/petcare.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/sprites/ui/paw_logo.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME petcare.svg)

set(CPACK_PACKAGE_NAME petcare)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A pet-care game for small children")
set(CPACK_PACKAGE_CONTACT "Pet Care developers <petcare@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the program links (SDL2 and its image, font and mixer libraries, SQLite,
# Box2D, fmt) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debug information would carry the build folder; the package ships without it.
set(CPACK_STRIP_FILES ON)
include(CPack)
