# Makes the Debian package of the build (cpack -G DEB) and checks it: the programs, their manual
# pages, the desktop entry, the icons at every size, the MIME type, the copyright and changelog
# in their places under /usr, the run-time dependencies declared (Qt's libraries and platform
# plugin, the font), and lintian finding no error and no warning. Prints the package's files.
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
set(icons "")
foreach(size 16 32 48 64 128 256)
  list(APPEND icons ./usr/share/icons/hicolor/${size}x${size}/apps/zandorim.png)
endforeach()
foreach(path ./usr/bin/zandorim ./usr/bin/zandorim-cli ./usr/share/applications/zandorim.desktop
             ${icons} ./usr/share/icons/hicolor/scalable/apps/zandorim.svg ./usr/share/mime/packages/zandorim.xml
             ./usr/share/doc/zandorim/help/index.html ./usr/share/man/man1/zandorim.1.gz
             ./usr/share/man/man1/zandorim-cli.1.gz ./usr/share/doc/zandorim/copyright
             ./usr/share/doc/zandorim/changelog.gz ./usr/share/zandorim/mcc/BenchKit_head.sh)
  string(FIND "${files}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The package holds no ${path}")
  endif()
endforeach()

# The contest's harness runs its entry point as a program.
string(REGEX MATCH "[^\n]* \\./usr/share/zandorim/mcc/BenchKit_head\\.sh\n" script "${files}")
if(NOT script MATCHES "^-rwxr-xr-x ")
  message(FATAL_ERROR "BenchKit_head.sh is not installed as a program: ${script}")
endif()

execute_process(COMMAND dpkg-deb -f ${package} Package Depends OUTPUT_VARIABLE fields)
message(STATUS "${fields}")
foreach(dependency "Package: zandorim" libqt6widgets6 libqt6gui6 qt6-qpa-plugins fonts-dejavu-core)
  string(FIND "${fields}" "${dependency}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The package does not declare ${dependency}: ${fields}")
  endif()
endforeach()

# lintian: errors (E:) and warnings (W:) fail; information and pedantic notes do not.
execute_process(COMMAND lintian ${package} RESULT_VARIABLE result OUTPUT_VARIABLE said
                ERROR_VARIABLE said)
message(STATUS "lintian:\n${said}")
if(result GREATER 1 OR said MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian finds errors or warnings in the package (${result}):\n${said}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
