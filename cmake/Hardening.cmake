# ZANDORIM_HARDENING builds the programs as Debian hardens its packages: position-independent
# executables, the C library's checked functions (_FORTIFY_SOURCE=2, which needs optimisation),
# and relocations bound at start and then read-only. The sanitizer trees go without: their
# run-time library replaces those functions itself.
option(ZANDORIM_HARDENING "Build with Debian's hardening flags" ON)
if(ZANDORIM_HARDENING AND NOT ZANDORIM_SANITIZE AND NOT ZANDORIM_TSAN)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,now LINKER:-z,relro)
endif()
