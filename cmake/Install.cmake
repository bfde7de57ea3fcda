# Where an installed game keeps its files, and the Debian package.
#
# The executable finds its content at a fixed path relative to its own
# directory (STOWAWAY_CONTENT_FROM_BIN): share/stowaway/content beside bin/
# in an install. The build tree keeps a link to the sources' content at the
# same place relative to the built executable, so the game runs from there
# too, from any working directory, with nothing built in.
set(STOWAWAY_INSTALL_CONTENT_DIR "${CMAKE_INSTALL_DATADIR}/stowaway/content")
file(RELATIVE_PATH STOWAWAY_CONTENT_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${STOWAWAY_INSTALL_CONTENT_DIR}")
foreach(tool stowaway stowaway-map)
  target_compile_definitions(${tool} PRIVATE STOWAWAY_CONTENT_FROM_BIN="${STOWAWAY_CONTENT_FROM_BIN}"
                                             STOWAWAY_VERSION="${PROJECT_VERSION}")
endforeach()
get_filename_component(_build_content "${CMAKE_BINARY_DIR}/apps/${STOWAWAY_CONTENT_FROM_BIN}" ABSOLUTE)
get_filename_component(_build_content_parent "${_build_content}" DIRECTORY)
file(MAKE_DIRECTORY "${_build_content_parent}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/content" "${_build_content}" SYMBOLIC)

# The icons, drawn at build time.
set(STOWAWAY_ICON_SIZES 16 24 32 48 64 128 256 512)
set(_icon_dir "${CMAKE_BINARY_DIR}/icons")
set(_icon_files "")
foreach(size ${STOWAWAY_ICON_SIZES})
  list(APPEND _icon_files "${_icon_dir}/${size}.png")
endforeach()
add_custom_command(OUTPUT ${_icon_files}
  COMMAND stowaway-icon "${_icon_dir}" ${STOWAWAY_ICON_SIZES}
  DEPENDS stowaway-icon
  COMMENT "Drawing the desktop icons")
# The man page, compressed as Debian keeps them.
configure_file("${CMAKE_SOURCE_DIR}/packaging/stowaway.6" "${CMAKE_BINARY_DIR}/packaging/stowaway.6" @ONLY)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/packaging/stowaway.6.gz"
  COMMAND gzip -9nkf "${CMAKE_BINARY_DIR}/packaging/stowaway.6"
  DEPENDS "${CMAKE_BINARY_DIR}/packaging/stowaway.6")
add_custom_target(stowaway-desktop-files ALL DEPENDS ${_icon_files} "${CMAKE_BINARY_DIR}/packaging/stowaway.6.gz")

install(TARGETS stowaway RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION "${STOWAWAY_INSTALL_CONTENT_DIR}")
install(FILES packaging/stowaway.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size ${STOWAWAY_ICON_SIZES})
  install(FILES "${_icon_dir}/${size}.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME stowaway.png)
endforeach()
install(FILES "${CMAKE_BINARY_DIR}/packaging/stowaway.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES packaging/copyright DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# cpack -G DEB: the dependencies are read from the libraries the game links
# (dpkg-shlibdeps), so they are the runtime packages only.
set(CPACK_PACKAGE_NAME stowaway)
set(CPACK_PACKAGE_VENDOR "The Stowaway developers")
set(CPACK_PACKAGE_CONTACT "The Stowaway developers <stowaway@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "You are the impostor on a spaceship: take out the crewmates one by one while
they walk their tasks, clean up the bodies, slip through vents and shut doors.
Thirty levels, a shop, weapon upgrades, a daily reward and a lucky spin.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
