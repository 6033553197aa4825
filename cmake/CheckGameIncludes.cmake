# Fails when a game file (app/, menu/, select/, games/, util/) includes SDL, a backend, the
# backend interfaces, the runner or the engine's implementation. The include path already
# hides them; this also catches <SDL2/...> and paths that climb out with "../".
# Usage: cmake -DSTAMP=FILE -P CheckGameIncludes.cmake SOURCES...
set(bad "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 4 ${last})
  set(file "${CMAKE_ARGV${i}}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "[<\"](SDL[^/]*\\.h|SDL2/|engine/backend|engine/src/|backends/|sdl-common/|desktop/|[.][.]/)")
      string(APPEND bad "  ${file}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "game code may include engine/include and its own folders only:\n${bad}")
endif()
file(TOUCH "${STAMP}")
