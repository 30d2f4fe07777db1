# Installation under the prefix (cmake --install) and the Debian package (cpack -G DEB):
#   bin/zandorim, bin/zandorim-cli
#   lib/zandorim/zandorim-pictures                 the program zandorim-cli runs to lay out and draw
#   share/man/man1/zandorim.1.gz, zandorim-cli.1.gz    manual pages, from the --help texts
#   share/applications/zandorim.desktop            the desktop entry
#   share/icons/hicolor/NxN/apps/zandorim.png      the program's icon at 16 to 256 pixels,
#   share/icons/hicolor/scalable/apps/zandorim.svg and as shapes
#   share/mime/packages/zandorim.xml               the MIME type of NET files
#   share/doc/zandorim/help/, share/doc/zandorim/examples/   the help pages and sample nets
#   share/doc/zandorim/copyright, changelog.gz     the package's copyright (DEP-5) and changes
#   share/zandorim/mcc/BenchKit_head.sh            the model-checking contest's entry point
# Debian's triggers bring the menus, the icon cache and the MIME database up to date.
include(GNUInstallDirs)

set(ZANDORIM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zandorim)
install(TARGETS zandorim-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The picture program, which zandorim-cli runs for import, picture and draw (src/cli/PictureProgram.h).
install(TARGETS zandorim-pictures RUNTIME DESTINATION lib/zandorim)
if(TARGET zandorim)
  install(TARGETS zandorim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES resources/desktop/zandorim.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 32 48 64 128 256)
    install(FILES resources/desktop/zandorim-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zandorim.png)
  endforeach()
  install(FILES resources/desktop/zandorim.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES resources/desktop/zandorim-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME zandorim.xml)
  install(DIRECTORY resources/help/ DESTINATION ${ZANDORIM_DOC_DIR}/help FILES_MATCHING PATTERN "*.html")
endif()
install(DIRECTORY examples/ DESTINATION ${ZANDORIM_DOC_DIR}/examples FILES_MATCHING PATTERN "*.net" PATTERN "*.img")
install(FILES README.md resources/debian/copyright DESTINATION ${ZANDORIM_DOC_DIR})
install(PROGRAMS resources/mcc/BenchKit_head.sh DESTINATION ${CMAKE_INSTALL_DATADIR}/zandorim/mcc)

# The manual pages and the changelog, gzipped as Debian installs them.
set(ZANDORIM_MAN_PAGES ${PROJECT_BINARY_DIR}/man/zandorim-cli.1.gz)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/zandorim-cli.1.gz
                   COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:zandorim-cli> -DNAME=zandorim-cli
                           "-DSUMMARY=the Petri net workbench without a screen"
                           "-DDETAILS=zandorim-cli offers the analyses of the Zandorim workbench on NET and PNML files: the formal description of a net, its reachability graph and its work files, pictures, the behavioural and structural properties and the examinations of the model-checking contest."
                           -DVERSION=${PROJECT_VERSION} -DOUT=${PROJECT_BINARY_DIR}/man/zandorim-cli.1.gz
                           -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                   DEPENDS zandorim-cli ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
if(TARGET zandorim)
  list(APPEND ZANDORIM_MAN_PAGES ${PROJECT_BINARY_DIR}/man/zandorim.1.gz)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/zandorim.1.gz
                     COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                             ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:zandorim> -DNAME=zandorim
                             "-DSUMMARY=desktop workbench for Petri nets"
                             "-DDETAILS=Zandorim opens a net (a NET file and the picture file beside it, or a PNML file), shows and edits it as a graph, lists its formal description, builds its reachability (coverability) tree level by level, draws the built tree, plays the token game and analyses the net. FILE.net is opened at start. The help pages (F1) describe every command and key."
                             -DVERSION=${PROJECT_VERSION} -DOUT=${PROJECT_BINARY_DIR}/man/zandorim.1.gz
                             -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                     DEPENDS zandorim ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
endif()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
                   COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/resources/debian/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog)
add_custom_target(zandorim_package_docs ALL DEPENDS ${ZANDORIM_MAN_PAGES} ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${ZANDORIM_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${ZANDORIM_DOC_DIR})

set(CPACK_PACKAGE_NAME zandorim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Workbench for Petri nets: editor, reachability graphs, analysis")
set(CPACK_PACKAGE_CONTACT "Zandorim developers <maintainers@zandorim.org>")
# The extended description, under the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zandorim opens a Petri net (its own NET and picture files, or PNML from other
tools), shows and edits it as a graph, plays the token game, lists the net's
formal description, builds its reachability (coverability) tree level by
level with omega for unbounded places, continues a build later from its work
files, and draws, prints and exports the built tree.
.
It analyses the net's behaviour (bounds, deadlocks with their firing
sequences, liveness, reversibility, home markings) and its structure
(classification, semiflows, siphons and traps), and answers the examinations
of the model-checking contest. zandorim-cli offers the same without a screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link come from dpkg-shlibdeps; the platform plugin of Qt and the
# font the windows are drawn in are loaded at run time and declared here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
