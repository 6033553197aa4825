# The game's layer, held by its compiles: each game file is compiled through
# cmake/GameCompile.cmake, which fails it when the compiler opened a header of SDL, libcurl or
# the other backend libraries, of the backends or their interfaces, of the engine's inside or
# of the runner. playroom_game_layers(target) compiles a target's files so.

# The headers of the libraries only backends use, wherever they are installed.
set(PLAYROOM_LIBRARY_HEADERS "")
foreach(header SDL2/SDL.h curl/curl.h mpg123.h fmt123.h spng.h libdeflate.h)
  string(MAKE_C_IDENTIFIER "PLAYROOM_HEADER_${header}" var)
  find_path(${var} ${header})
  if(${var})
    get_filename_component(folder ${header} DIRECTORY)
    file(REAL_PATH "${${var}}/${header}" found)
    if(folder)
      get_filename_component(found ${found} DIRECTORY)
      set(found "${found}/")
    endif()
    list(APPEND PLAYROOM_LIBRARY_HEADERS "${found}")
  endif()
endforeach()
file(REAL_PATH "${CMAKE_SOURCE_DIR}" playroom_real_source)
file(REAL_PATH "${CMAKE_BINARY_DIR}" playroom_real_binary)
list(JOIN PLAYROOM_LIBRARY_HEADERS "|" playroom_library_headers)

function(playroom_game_layers target)
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
    "${CMAKE_COMMAND};-DSOURCE=${playroom_real_source};-DBINARY=${playroom_real_binary};-DLIBRARY_HEADERS=${playroom_library_headers};-P;${CMAKE_SOURCE_DIR}/cmake/GameCompile.cmake;--")
endfunction()

# Tests: game files that reach past their layer in each way fail to build, and one that stays
# in it builds. Each is compiled as the game's files are, on its own.
function(playroom_game_layer_tests)
  set(probes ${CMAKE_BINARY_DIR}/layer-probes)
  file(RELATIVE_PATH climb ${probes} ${CMAKE_SOURCE_DIR})
  set(cases
    "sdl|#include <SDL2/SDL.h>"
    "curl|#include <curl/curl.h>"
    "macro|#define LIBRARY <SDL2/SDL.h>\n#include LIBRARY"
    "backend|#include \"${CMAKE_SOURCE_DIR}/engine/backends/include/engine/backend/Backend.h\""
    "inside|#include \"${climb}/engine/src/core/NodeContext.h\""
    "game|#include \"engine/Sprite.h\"\n#include \"util/IntText.h\"")
  foreach(case IN LISTS cases)
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} name)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${case}" ${bar} -1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${probes}/${name}.cpp.new "${text}\n")
    configure_file(${probes}/${name}.cpp.new ${probes}/${name}.cpp COPYONLY)
    add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${probes}/${name}.cpp)
    target_include_directories(layer_probe_${name} PRIVATE ${GAME_INCLUDE_DIR})
    target_link_libraries(layer_probe_${name} PRIVATE playroom_engine)
    playroom_game_layers(layer_probe_${name})
    add_test(NAME layers.${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
    # One build of the tree at a time.
    set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK build-tree)
    if(NOT name STREQUAL "game")
      set_tests_properties(layers.${name} PROPERTIES
        PASS_REGULAR_EXPRESSION "game code may include engine/include and its own folders only")
    endif()
  endforeach()
endfunction()
