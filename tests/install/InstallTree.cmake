# Installs the build under a prefix of its own and checks what it put there: exactly the files
# listed below, a desktop entry that desktop-file-validate accepts, a well-formed MIME type,
# programs that answer --version, a zandorim-cli that finds its picture program, and the
# contest's entry point running the installed zandorim-cli. Prints the installed files.
#   -DBUILD_DIR=  -DWORK_DIR=  -DVERSION=

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/usr)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
string(REPLACE ";" "\n  " shown "${installed}")
message(STATUS "Installed under the prefix:\n  ${shown}")

set(expected
  bin/zandorim
  bin/zandorim-cli
  lib/zandorim/zandorim-pictures
  share/applications/zandorim.desktop
  share/doc/zandorim/README.md
  share/doc/zandorim/changelog.gz
  share/doc/zandorim/copyright
  share/doc/zandorim/examples/philosophers.img
  share/doc/zandorim/examples/philosophers.net
  share/doc/zandorim/examples/producer-consumer.img
  share/doc/zandorim/examples/producer-consumer.net
  share/doc/zandorim/examples/unbounded.img
  share/doc/zandorim/examples/unbounded.net
  share/doc/zandorim/examples/worked-example.img
  share/doc/zandorim/examples/worked-example.net
  share/doc/zandorim/help/commands.html
  share/doc/zandorim/help/file-formats.html
  share/doc/zandorim/help/index.html
  share/doc/zandorim/help/keyboard.html
  share/doc/zandorim/help/procedures.html
  share/doc/zandorim/help/rebuild-dialog.html
  share/doc/zandorim/help/temporal-logic.html
  share/doc/zandorim/help/tool-modes.html
  share/doc/zandorim/help/using-help.html
  share/icons/hicolor/128x128/apps/zandorim.png
  share/icons/hicolor/16x16/apps/zandorim.png
  share/icons/hicolor/256x256/apps/zandorim.png
  share/icons/hicolor/32x32/apps/zandorim.png
  share/icons/hicolor/48x48/apps/zandorim.png
  share/icons/hicolor/64x64/apps/zandorim.png
  share/icons/hicolor/scalable/apps/zandorim.svg
  share/man/man1/zandorim-cli.1.gz
  share/man/man1/zandorim.1.gz
  share/mime/packages/zandorim.xml
  share/zandorim/mcc/BenchKit_head.sh)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " wanted "${expected}")
  message(FATAL_ERROR "The install tree differs; expected:\n  ${wanted}")
endif()

find_program(VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${VALIDATE} ${prefix}/share/applications/zandorim.desktop
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR said MATCHES "error|warning|hint")
  message(FATAL_ERROR "desktop-file-validate: ${said}")
endif()
find_program(XMLLINT xmllint REQUIRED)
execute_process(COMMAND ${XMLLINT} --noout ${prefix}/share/mime/packages/zandorim.xml
                RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The MIME type is no well-formed XML: ${said}")
endif()

foreach(program zandorim zandorim-cli)
  execute_process(COMMAND ${prefix}/bin/${program} --version RESULT_VARIABLE result OUTPUT_VARIABLE said)
  if(NOT result EQUAL 0 OR NOT said STREQUAL "${program} ${VERSION}\n")
    message(FATAL_ERROR "${program} --version said \"${said}\" (${result})")
  endif()
endforeach()
# The installed zandorim-cli finds its picture program.
file(COPY ${prefix}/share/doc/zandorim/examples/unbounded.net DESTINATION ${WORK_DIR})
execute_process(COMMAND ${prefix}/bin/zandorim-cli picture ${WORK_DIR}/unbounded.net --force
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK_DIR}/unbounded.img)
  message(FATAL_ERROR "zandorim-cli picture said \"${said}\" (${result})")
endif()

# The contest's entry point runs the installed zandorim-cli, which reads the harness's variables.
execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${prefix}/bin:$ENV{PATH} BK_EXAMINATION=NoSuchExamination
                        BK_TIME_CONFINEMENT=60 BK_MEMORY_CONFINEMENT=1024 BK_INPUT=none
                        ${prefix}/share/zandorim/mcc/BenchKit_head.sh
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT said STREQUAL "DO_NOT_COMPETE\n")
  message(FATAL_ERROR "BenchKit_head.sh said \"${said}\" (${result}): ${errors}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
