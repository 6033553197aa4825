# Layers held by their compiles: playroom_layer(target folder...) compiles each file of the target
# through cmake/LayerCompile.cmake, which fails it when the compiler opened a header of SDL,
# libcurl or the other libraries only backends use, or a file of the source or build tree
# outside the folders given (relative to the source tree).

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

function(playroom_layer target)
  set(allowed "")
  foreach(folder ${ARGN})
    list(APPEND allowed "${playroom_real_source}/${folder}/")
  endforeach()
  list(JOIN allowed "|" allowed)
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
    "${CMAKE_COMMAND};-DLAYER=${target};-DSOURCE=${playroom_real_source};-DBINARY=${playroom_real_binary};-DALLOWED=${allowed};-DLIBRARY_HEADERS=${playroom_library_headers};-P;${CMAKE_SOURCE_DIR}/cmake/LayerCompile.cmake;--")
endfunction()

# The game sees engine/include and its own folders (through build/game-include).
set(PLAYROOM_GAME_FOLDERS app menu select games util engine/include)

# Tests: game and core files that reach past their layer in each way fail to build, and ones
# that stay in it build. Each is compiled as its layer's files are, on its own.
function(playroom_layer_tests)
  set(probes ${CMAKE_BINARY_DIR}/layer-probes)
  file(RELATIVE_PATH climb ${probes} ${CMAKE_SOURCE_DIR})
  set(core_folders engine/include engine/src engine/backends/include)
  set(cases
    "game|sdl|#include <SDL2/SDL.h>"
    "game|curl|#include <curl/curl.h>"
    "game|macro|#define LIBRARY <SDL2/SDL.h>\n#include LIBRARY"
    "game|backend|#include \"${CMAKE_SOURCE_DIR}/engine/backends/include/engine/backend/Backend.h\""
    "game|inside|#include \"${climb}/engine/src/core/NodeContext.h\""
    "game|own|#include \"engine/Sprite.h\"\n#include \"util/IntText.h\""
    "core|sdl|#include <SDL2/SDL_ttf.h>"
    "core|backend|#include \"${climb}/engine/backends/sdl-common/SdlImageDecoder.h\""
    "core|own|#include \"core/NodeContext.h\"\n#include \"engine/backend/Backend.h\"")
  foreach(case IN LISTS cases)
    string(REGEX MATCH "^([a-z]+)\\|([a-z]+)\\|(.*)$" parsed "${case}")
    set(layer ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
    string(REPLACE "\\n" "\n" text "${CMAKE_MATCH_3}")
    file(WRITE ${probes}/${name}.cpp.new "${text}\n")
    configure_file(${probes}/${name}.cpp.new ${probes}/${name}.cpp COPYONLY)
    set(target layer_probe_${name})
    add_library(${target} OBJECT EXCLUDE_FROM_ALL ${probes}/${name}.cpp)
    if(layer STREQUAL "game")
      target_include_directories(${target} PRIVATE ${GAME_INCLUDE_DIR})
      target_link_libraries(${target} PRIVATE playroom_engine)
      playroom_layer(${target} ${PLAYROOM_GAME_FOLDERS})
    else()
      target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/engine/include ${CMAKE_SOURCE_DIR}/engine/src)
      target_link_libraries(${target} PRIVATE playroom_backend_api nlohmann_json::nlohmann_json)
      playroom_layer(${target} ${core_folders})
    endif()
    add_test(NAME layers.${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
    # One build of the tree at a time.
    set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK build-tree)
    if(NOT name MATCHES "_own$")
      set_tests_properties(layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${target} may include only")
    endif()
  endforeach()
endfunction()
