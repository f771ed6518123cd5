# Install layout of a Linux game: the executable in bin/, the assets in share/tamrix/
# (the executable looks there, relative to itself, so the tree can be moved), and the
# desktop entry, icons and AppStream metainfo where desktops and software centres look.
include(GNUInstallDirs)

set(TAMRIX_APP_ID io.github.tamrix.Tamrix)
set(_pkg ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS tamrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tamrix
  PATTERN "README.md" EXCLUDE)
install(FILES ${_pkg}/${TAMRIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg}/${TAMRIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_pkg}/tamrix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TAMRIX_APP_ID}.svg)
foreach(_size 16 24 32 48 64 128 256 512)
  install(FILES ${_pkg}/icons/${_size}x${_size}/tamrix.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME ${TAMRIX_APP_ID}.png)
endforeach()

# A Debian package (cpack -G DEB): runtime libraries found by dpkg-shlibdeps, plus what
# it cannot see: SDL_mixer, loaded only when sound opens, and the font the text falls back
# to when the assets hold none.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamrix)
set(CPACK_PACKAGE_VENDOR "Tamrix")
set(CPACK_PACKAGE_CONTACT "Tamrix developers <tamrix@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block-placement puzzle on a 10 x 10 board")
set(CPACK_PACKAGE_DESCRIPTION "Place one of three offered pieces on the board; full rows and\ncolumns clear and score. The game ends when no piece fits.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tamrix/tamrix")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
