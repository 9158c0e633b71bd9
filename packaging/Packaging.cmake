# What makes Torvenik a desktop program once installed: the menu entry, the icon in the
# hicolor theme and the AppStream metadata the software centres read; and the Debian
# package built from the installed tree (cpack). The program, Data/ and ReadMe.txt are
# installed by src/app.
set(torvenik_packaging ${CMAKE_CURRENT_LIST_DIR})
configure_file(${torvenik_packaging}/torvenik.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/${TORVENIK_APP_ID}.desktop COPYONLY)
configure_file(${torvenik_packaging}/torvenik.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TORVENIK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TORVENIK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TORVENIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn by tools/make_pictures.
install(DIRECTORY ${torvenik_packaging}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvenik)
set(CPACK_PACKAGE_VENDOR "The Torvenik project")
set(CPACK_PACKAGE_CONTACT "${TORVENIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measure distances on any map on the screen")
set(CPACK_PACKAGE_DESCRIPTION "Torvenik measures road and straight distances on whatever \
map is shown on the screen, fills a seven-leg route sheet with travel and arrival times, \
and saves, loads and prints it. Japanese interface; X11 desktops.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)  # the build keeps debug information; the package does not
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TORVENIK_HOMEPAGE}")
# The libraries the program links come from dpkg-shlibdeps; listed by hand only what no
# library link shows: the Japanese font, the desktop's opener and GIO's default-editor
# query.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, xdg-utils, libglib2.0-bin")
# Qt's own dialogs in Japanese, the pointer theme, a plain text editor for the help text.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, adwaita-icon-theme, l3afpad | featherpad | mousepad | gedit | kwrite")
include(CPack)
