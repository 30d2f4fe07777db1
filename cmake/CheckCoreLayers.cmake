# Fails when a room of CORE_DIR includes a room above it. Each line below names a room and the
# rooms it must not include: base, files and net at the bottom; the structure of a net, the
# editor's picture and the engine above them; the analyses that explore with the engine above
# that, and what reads or shows their results (game, viewer, colored) at the top.
set(layers
  "base:draw,files,net,structure,editor,analytic,reach,analysis,game,viewer,colored,symbolic,shell"
  "files:net,structure,editor,analytic,reach,analysis,game,viewer,colored,symbolic"
  "net:structure,editor,analytic,reach,analysis,game,viewer,colored,symbolic"
  "structure:editor,reach,analysis,game,viewer,colored,symbolic"
  "editor:reach,analysis,game,viewer,colored,symbolic"
  "reach:editor,analysis,game,viewer,colored,symbolic"
  "analysis:editor,game,viewer,colored"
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
