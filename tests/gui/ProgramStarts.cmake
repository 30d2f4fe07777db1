# Starts the program and expects it still to be running, its main window waiting for the
# user, after a second; a crash or an early exit fails.
execute_process(COMMAND ${PROGRAM} TIMEOUT 1 RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result MATCHES "timeout")
  message(FATAL_ERROR "zandorim ended early (${result}): ${errors}")
endif()
