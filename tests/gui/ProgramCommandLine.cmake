# zandorim's command line without windows: --help and --version answer on standard output
# with exit 0, a wrong command line gets the usage on standard error and exit 2, all of it
# also without a display (Qt's options taken out first); without a display the program
# itself fails with a message, never an abort.
#   -DPROGRAM=  -DVERSION=  -DHOME_DIR= (a home of its own, removed afterwards)
file(REMOVE_RECURSE ${HOME_DIR})
file(MAKE_DIRECTORY ${HOME_DIR})
file(CHMOD ${HOME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
foreach(variable HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR)
  set(ENV{${variable}} ${HOME_DIR})
endforeach()
set(usage "usage: zandorim [FILE.net]\n       zandorim --help | --version\n")
function(expect arguments code out err)
  execute_process(COMMAND ${PROGRAM} ${arguments} TIMEOUT 10 RESULT_VARIABLE result OUTPUT_VARIABLE said
                  ERROR_VARIABLE complained)
  if(NOT result STREQUAL "${code}" OR NOT said STREQUAL "${out}" OR NOT complained STREQUAL "${err}")
    message(FATAL_ERROR "zandorim ${arguments}: exit ${result}, out \"${said}\", err \"${complained}\"")
  endif()
endfunction()
expect("--version" 0 "zandorim ${VERSION}\n" "")
set(help "zandorim: a desktop workbench for Petri nets. It opens a net (a NET file and the picture file
beside it), edits it as a graph, builds and draws its reachability tree and analyses it;
zandorim-cli does the same without windows.

${usage}")
expect("--help" 0 "${help}" "")
expect("a.net;b.net" 2 "" "${usage}")
expect("--bogus" 2 "" "${usage}")
expect("-platform;offscreen;--bogus" 2 "" "${usage}")
expect("--style=fusion;-reverse;a.net;b.net" 2 "" "${usage}")

# No display at all: the same answers, before Qt would give up.
foreach(variable QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY)
  unset(ENV{${variable}})
endforeach()
expect("--bogus" 2 "" "${usage}")
expect("--help" 0 "${help}" "")
expect("-display;:99;-x" 2 "" "${usage}")
execute_process(COMMAND ${PROGRAM} TIMEOUT 10 RESULT_VARIABLE result ERROR_VARIABLE complained)
if(NOT result STREQUAL "1" OR NOT complained MATCHES "zandorim: the windows cannot start")
  message(FATAL_ERROR "zandorim without a display: exit ${result}, err \"${complained}\"")
endif()
file(REMOVE_RECURSE ${HOME_DIR})
