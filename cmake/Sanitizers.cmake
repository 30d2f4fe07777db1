# ZANDORIM_SANITIZE builds every target with AddressSanitizer and UndefinedBehaviorSanitizer.
# Undefined behaviour stops the program at its first finding, as a memory error does, so a
# finding always fails its test. With clang the same build also makes the fuzz targets
# (fuzz/CMakeLists.txt): the code they read with carries libFuzzer's coverage hooks, which the
# sanitizer runtime satisfies in programs that are not fuzz targets.
option(ZANDORIM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ZANDORIM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(ZANDORIM_FUZZ ON)
  endif()
endif()

# ZANDORIM_TSAN builds every target with ThreadSanitizer, which a data race stops; the engine's
# tests run there (label "engine"), beside the build above.
option(ZANDORIM_TSAN "Build with ThreadSanitizer" OFF)

if(ZANDORIM_TSAN)
  if(ZANDORIM_SANITIZE)
    message(FATAL_ERROR "ZANDORIM_TSAN and ZANDORIM_SANITIZE are separate builds")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# A sanitizer's report names every frame by its file and line, which is all of the debugging
# information these builds keep: the rest would only lengthen their compiles and links.
if((ZANDORIM_SANITIZE OR ZANDORIM_TSAN) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-gline-tables-only)
endif()
