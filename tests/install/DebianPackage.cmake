# Makes the Debian package of the build (cpack -G DEB) and checks it: the programs, the desktop
# entry, the icon and the MIME type in their places under /usr, and the run-time dependencies
# declared (Qt's libraries and platform plugin, the font). Prints the package's files.
#   -DBUILD_DIR=  -DWORK_DIR=
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(GLOB packages ${WORK_DIR}/*.deb)
if(NOT result EQUAL 0 OR NOT packages)
  message(FATAL_ERROR "cpack -G DEB failed: ${said}")
endif()
list(GET packages 0 package)

execute_process(COMMAND dpkg-deb -c ${package} OUTPUT_VARIABLE files)
message(STATUS "${package}:\n${files}")
foreach(path ./usr/bin/zandorim ./usr/bin/zandorim-cli ./usr/share/applications/zandorim.desktop
             ./usr/share/icons/hicolor/32x32/apps/zandorim.png ./usr/share/mime/packages/zandorim.xml
             ./usr/share/doc/zandorim/help/index.html)
  string(FIND "${files}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The package holds no ${path}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -f ${package} Package Depends OUTPUT_VARIABLE fields)
message(STATUS "${fields}")
foreach(dependency "Package: zandorim" libqt6widgets6 libqt6gui6 qt6-qpa-plugins fonts-dejavu-core)
  string(FIND "${fields}" "${dependency}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The package does not declare ${dependency}: ${fields}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
