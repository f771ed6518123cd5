# Install layout of a Linux game: the executable in bin/, the assets in share/tamrix/
# (the executable looks there, relative to itself, so the tree can be moved), and the
# desktop entry, icons and AppStream metainfo where desktops and software centres look.
include(GNUInstallDirs)

set(TAMRIX_APP_ID io.github.tamrix.Tamrix)
set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
# Who answers for the package: the Maintainer of the .deb, the contact of its copyright
# file, the name in its changelog and the update contact of the metainfo.
set(TAMRIX_MAINTAINER "Tamrix developers <tamrix@users.noreply.github.com>" CACHE STRING
  "Maintainer of the packages (name <address>)")
set(TAMRIX_HOMEPAGE "https://github.com/tamrix/tamrix")

# bin/ for an install into any prefix; the Debian package puts a game in /usr/games (set at
# pack time below). The assets sit at ../share/tamrix from either.
install(CODE [[
  if(NOT DEFINED TAMRIX_INSTALL_BINDIR)
    set(TAMRIX_INSTALL_BINDIR bin)
  endif()
]])
install(TARGETS tamrix RUNTIME DESTINATION "\${TAMRIX_INSTALL_BINDIR}")
# Built shared (TAMRIX_SHARED_LIBS), the game's libraries go with it, privately.
if(TAMRIX_SHARED_LIBS)
  get_property(_libs GLOBAL PROPERTY TAMRIX_LIBRARIES)
  set_target_properties(tamrix PROPERTIES INSTALL_RPATH "$ORIGIN/../${TAMRIX_PRIVATE_LIBDIR}/tamrix")
  install(TARGETS ${_libs} LIBRARY DESTINATION ${TAMRIX_PRIVATE_LIBDIR}/tamrix)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tamrix
  PATTERN "README.md" EXCLUDE)
install(FILES ${_pkg}/${TAMRIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg}/tamrix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TAMRIX_APP_ID}.svg)
foreach(_size 16 24 32 48 64 128 256 512)
  install(FILES ${_pkg}/icons/${_size}x${_size}/tamrix.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME ${TAMRIX_APP_ID}.png)
endforeach()

# Debian's documentation of a package: the licence, the changelog and the manual page, the
# last two compressed as Debian wants them (gzip -9, no name or time stamp inside).
set(_doc ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_doc})
configure_file(${_pkg}/copyright.in ${_doc}/copyright @ONLY)
configure_file(${_pkg}/changelog.in ${_doc}/changelog @ONLY)
configure_file(${_pkg}/tamrix.6 ${_doc}/tamrix.6 COPYONLY)
string(REGEX REPLACE " *<.*$" "" TAMRIX_MAINTAINER_NAME "${TAMRIX_MAINTAINER}")
string(REGEX REPLACE "^.*<(.*)>.*$" "\\1" TAMRIX_MAINTAINER_ADDRESS "${TAMRIX_MAINTAINER}")
configure_file(${_pkg}/${TAMRIX_APP_ID}.metainfo.xml.in ${_doc}/${TAMRIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_doc}/${TAMRIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(_f changelog tamrix.6)
  execute_process(COMMAND gzip -9nf ${_doc}/${_f} RESULT_VARIABLE _gz)
  if(NOT _gz EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${_doc}/${_f}")
  endif()
endforeach()
install(FILES ${_doc}/copyright ${_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_doc}/tamrix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# A Debian package (cpack -G DEB): runtime libraries found by dpkg-shlibdeps, plus what
# it cannot see: SDL_mixer, loaded only when sound opens, libcurl, loaded with the first
# request online, and the font the text falls back to when the assets hold none.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamrix)
set(CPACK_PACKAGE_VENDOR "Tamrix")
set(CPACK_PACKAGE_CONTACT "${TAMRIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block-placement puzzle on a 10 x 10 board")
set(CPACK_PACKAGE_DESCRIPTION "Place one of three offered pieces on the board; full rows and\ncolumns clear and score. The game ends when no piece fits.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0 (>= 2.6.0), libcurl4")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAMRIX_HOMEPAGE}")
set(CPACK_CUSTOM_INSTALL_VARIABLES "TAMRIX_INSTALL_BINDIR=games")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The game's own files only: the server's (component "server") make a package of their own.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
