# Installing: the three programs live in one program folder with the files they expect beside
# them (lib/tavrin), as in the build's bin/; bin/ gets links to them, and each program gets a
# desktop entry and an icon so that it shows in a desktop's menu. `cpack -G DEB` in the build
# folder makes a Debian package of the same.
include(GNUInstallDirs)

set(SUITE_PROGRAM_DIR "lib/tavrin")
set(_suite_programs tavrin quorrel lindhop)

install(TARGETS ${_suite_programs} RUNTIME DESTINATION ${SUITE_PROGRAM_DIR})
# The media back end the programs load at their first sound or speech, beside them.
install(TARGETS suite_media LIBRARY DESTINATION ${SUITE_PROGRAM_DIR})
# The shipped files and the drawn toolbar icons, as the build lays them beside the programs (by
# name: what a test run may have left in bin/ stays out).
install(FILES ${SUITE_SHIPPED_FILES} DESTINATION ${SUITE_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/ DESTINATION ${SUITE_PROGRAM_DIR}
        FILES_MATCHING PATTERN "*.ico")

foreach(program IN LISTS _suite_programs)
  install(CODE "
    set(_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(REMOVE \"\${_link}\")
    file(CREATE_LINK \"../${SUITE_PROGRAM_DIR}/${program}\" \"\${_link}\" SYMBOLIC)
    message(STATUS \"Installing: \${_link}\")")
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${program}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${program}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endforeach()

set(CPACK_PACKAGE_NAME "tavrin")
set(CPACK_PACKAGE_VENDOR "Tavrin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Tabbed browser shell, unattended page cycler and browsing-history viewer")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavrin developers <tavrin@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt libraries the programs link come from dpkg-shlibdeps; what Qt loads at run time does
# not show there: the X11 platform plugin, the SQLite driver of the URL cache, the web engine's
# helper process and the speech and media back ends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, libqt6webenginecore6-bin, qt6-speech-flite-plugin, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_GENERATOR "DEB")
include(CPack)
