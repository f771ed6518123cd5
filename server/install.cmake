# The server's install: the program, a copy of the piece templates of its own (so its Debian
# package shares no file with the game's), a systemd unit, its manual page and Debian's
# documentation. All in component "server": each package takes only its own files, and
# scripts/package packs this one with build-package/CPackConfig-server.cmake.
include(GNUInstallDirs)
set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(_doc ${PROJECT_BINARY_DIR}/packaging)
install(TARGETS tamrix-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
if(TAMRIX_SHARED_LIBS)
  set_target_properties(tamrix-server PROPERTIES INSTALL_RPATH "$ORIGIN/../${TAMRIX_PRIVATE_LIBDIR}/tamrix-server")
  install(TARGETS tamrix_rules LIBRARY DESTINATION ${TAMRIX_PRIVATE_LIBDIR}/tamrix-server COMPONENT server)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Tetrimos DESTINATION ${CMAKE_INSTALL_DATADIR}/tamrix-server
  COMPONENT server)

# The unit names the program by its installed path, known only when installing (CPack
# installs into /usr whatever the build's prefix).
install(CODE "
  set(_unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/tamrix-server.service\")
  set(BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${_pkg}/tamrix-server.service.in\" \"\${_unit}\" @ONLY)
  message(STATUS \"Installing: \${_unit}\")
" COMPONENT server)

file(MAKE_DIRECTORY ${_doc}/server)
configure_file(${_pkg}/tamrix-server.8 ${_doc}/server/tamrix-server.8 COPYONLY)
execute_process(COMMAND gzip -9nf ${_doc}/server/tamrix-server.8 RESULT_VARIABLE _gz)
if(NOT _gz EQUAL 0)
  message(FATAL_ERROR "gzip failed on tamrix-server.8")
endif()
install(FILES ${_doc}/server/tamrix-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
install(FILES ${_doc}/copyright ${_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tamrix-server
  COMPONENT server)

# The second package: the game's CPack settings with the server's name, files and words.
file(WRITE ${PROJECT_BINARY_DIR}/CPackConfig-server.cmake "
include(\"${PROJECT_BINARY_DIR}/CPackConfig.cmake\")
set(CPACK_PACKAGE_NAME tamrix-server)
set(CPACK_INSTALL_CMAKE_PROJECTS \"${PROJECT_BINARY_DIR};${PROJECT_NAME};server;/\")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY \"shared leaderboard server for Tamrix\")
set(CPACK_PACKAGE_DESCRIPTION \"An HTTP/JSON service for the game's shared boards. It accepts a score only\\nafter playing its replay again by the rules. SQLite by default, PostgreSQL\\nwhen several servers share one database.\")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_DEPENDS \"\")
set(CPACK_CUSTOM_INSTALL_VARIABLES \"\")
set(CPACK_PACKAGE_FILE_NAME tamrix-server-${PROJECT_VERSION})
")
