# Installation under the prefix (cmake --install) and the Debian package (cpack -G DEB):
#   bin/zandorim, bin/zandorim-cli
#   share/applications/zandorim.desktop            the desktop entry
#   share/icons/hicolor/32x32/apps/zandorim.png    the program's icon
#   share/mime/packages/zandorim.xml               the MIME type of NET files
#   share/doc/zandorim/help/, share/doc/zandorim/examples/   the help pages and sample nets
# Debian's triggers bring the menus, the icon cache and the MIME database up to date.
include(GNUInstallDirs)

set(ZANDORIM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zandorim)
install(TARGETS zandorim-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(ZANDORIM_GUI)
  install(TARGETS zandorim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES resources/desktop/zandorim.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/icons/ICO1.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
          RENAME zandorim.png)
  install(FILES resources/desktop/zandorim-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME zandorim.xml)
  install(DIRECTORY resources/help/ DESTINATION ${ZANDORIM_DOC_DIR}/help FILES_MATCHING PATTERN "*.html")
endif()
install(DIRECTORY examples/ DESTINATION ${ZANDORIM_DOC_DIR}/examples FILES_MATCHING PATTERN "*.net" PATTERN "*.img")
install(FILES README.md DESTINATION ${ZANDORIM_DOC_DIR})

set(CPACK_PACKAGE_NAME zandorim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Workbench for Petri nets: editor, reachability graphs, analysis")
set(CPACK_PACKAGE_CONTACT "Zandorim developers <zandorim@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link come from dpkg-shlibdeps; the platform plugin of Qt and the
# font the windows are drawn in are loaded at run time and declared here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
