# Fails when a room of CORE_DIR includes a room above it. Each line below names a room and the
# rooms it must not include: the structure of a net lies below the engine, and the engine
# below the analyses that explore with it.
set(layers
  "structure:reach,analysis"
  "reach:analysis"
)
set(offenders "")
foreach(layer ${layers})
  string(REPLACE ":" ";" parts "${layer}")
  list(GET parts 0 room)
  list(GET parts 1 above)
  string(REPLACE "," "|" above "${above}")
  file(GLOB_RECURSE sources ${CORE_DIR}/${room}/*.h ${CORE_DIR}/${room}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "no sources found under ${CORE_DIR}/${room}")
  endif()
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${above})/")
    if(lines)
      list(APPEND offenders "${source}: ${lines}")
    endif()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" report "${offenders}")
  message(FATAL_ERROR "a room of src/core includes a room above it:\n${report}")
endif()
