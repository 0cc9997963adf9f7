# What `cmake --install` puts where the desktop looks for it, and the Debian package CPack makes
# of the same files (`cpack -G DEB`).
include(GNUInstallDirs)

install(TARGETS varnimo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The manual goes with the other documentation; F1 looks there when the user's folder has none.
install(FILES ${PROJECT_BINARY_DIR}/Help_main.pdf
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/varnimo OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/varnimo.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/io.github.varnimo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${size}x${size}/varnimo.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/scalable/varnimo.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# Man pages and the changelog are installed compressed, as Debian's policy asks.
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/varnimo.1.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/varnimo.1 > ${PROJECT_BINARY_DIR}/varnimo.1.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/varnimo.1
  COMMENT "Compressing the man page"
  VERBATIM)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/resources/debian/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${PROJECT_BINARY_DIR}/varnimo.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/varnimo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The licence goes as Debian's machine-readable copyright file, which points to the GPL text the
# system already holds (LICENSE in the source tree is that text).
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/varnimo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnimo)
set(CPACK_PACKAGE_VENDOR "Varnimo developers")
set(CPACK_PACKAGE_CONTACT "Varnimo developers <varnimo@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "link launcher with a menu in a screen corner")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A tiny always-on-top picture in a screen corner; a click or a hot key pops up\n\
a menu of your files, folders, websites and e-mail addresses, grouped in\n\
sections, with the recently run entries on top. The links live in an HTML page\n\
that any browser shows.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/varnimo/varnimo")
# The libraries come from what the executable links (dpkg-shlibdeps); the desktop's opener,
# the SVG icons and the icon theme are used at run time only.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, adwaita-icon-theme")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
