# Starts the program (with the ARGUMENTS given, if any) and expects it still to be running, its main window waiting for the
# user, after a second; a crash or an early exit fails. The program runs in a home of its
# own (HOME_DIR), removed afterwards: Qt wants its runtime folder private to the user.
file(REMOVE_RECURSE ${HOME_DIR})
file(MAKE_DIRECTORY ${HOME_DIR})
file(CHMOD ${HOME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
foreach(variable HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR)
  set(ENV{${variable}} ${HOME_DIR})
endforeach()
execute_process(COMMAND ${PROGRAM} ${ARGUMENTS} TIMEOUT 1 RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${HOME_DIR})
if(NOT result MATCHES "timeout")
  message(FATAL_ERROR "zandorim ended early (${result}): ${errors}")
endif()
