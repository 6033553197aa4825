# Emscripten toolchain of the `web` preset. The libraries come from scripts/web-deps.sh, which
# builds them once into a cache folder keyed by its own content; the first configure runs it.
get_filename_component(_playroom_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_deps_script "${_playroom_root}/scripts/web-deps.sh")

if(DEFINED ENV{PLAYROOM_WEB_DEPS})
  set(_deps_root "$ENV{PLAYROOM_WEB_DEPS}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_deps_root "$ENV{XDG_CACHE_HOME}/playroom-web-deps")
else()
  set(_deps_root "$ENV{HOME}/.cache/playroom-web-deps")
endif()
file(SHA256 "${_deps_script}" _deps_key)
string(SUBSTRING "${_deps_key}" 0 16 _deps_key)
set(PLAYROOM_WEB_PREFIX "${_deps_root}/${_deps_key}")
if(NOT EXISTS "${PLAYROOM_WEB_PREFIX}/.complete")
  message(STATUS "Building the web dependencies into ${PLAYROOM_WEB_PREFIX} (once)")
  execute_process(COMMAND bash "${_deps_script}" RESULT_VARIABLE _deps_result)
  if(NOT _deps_result EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps.sh failed")
  endif()
endif()

# Configure-time probes run in Node.js, whose fetch cannot read a .wasm from a path.
find_program(PLAYROOM_NODE node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${PLAYROOM_NODE};--no-experimental-fetch" CACHE STRING "")

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Ahead of the sysroot, whose SDL2 package stands for the port that cannot be downloaded.
list(PREPEND CMAKE_FIND_ROOT_PATH "${PLAYROOM_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${PLAYROOM_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${PLAYROOM_WEB_PREFIX}/lib/pkgconfig:${PLAYROOM_WEB_PREFIX}/share/pkgconfig")

# emcc -O2 runs Debian's node-acorn when linking; some Node.js builds do not look there.
set(CMAKE_C_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
