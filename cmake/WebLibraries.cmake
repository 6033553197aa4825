# The libraries of the WebAssembly build (scripts/web-deps.sh built them with emcc), under the
# target names the native build gets from pkg-config and CMake packages.

# The page's own code is optimised for size, across its files (link-time optimisation): every
# byte of it is downloaded before the first frame, while a frame's work is a fraction of its
# time (bench/web/load.mjs).
add_compile_options($<$<CONFIG:Release>:-Oz> $<$<CONFIG:Release>:-flto>)
add_link_options($<$<CONFIG:Release>:-Oz> $<$<CONFIG:Release>:-flto>)

# A changed scripts/web-deps.sh builds a new prefix beside the old one; what an earlier configure
# found in another prefix would link the old libraries, so it is all looked up again.
if(DEFINED CACHE{PLAYROOM_WEB_PREFIX_FOUND} AND NOT PLAYROOM_WEB_PREFIX_FOUND STREQUAL PLAYROOM_WEB_PREFIX)
  get_cmake_property(_cached CACHE_VARIABLES)
  foreach(_var ${_cached})
    if("${${_var}}" MATCHES "${PLAYROOM_WEB_PREFIX_FOUND}" OR _var MATCHES "^__pkg_config_checked_")
      unset(${_var} CACHE)
    endif()
  endforeach()
endif()
set(PLAYROOM_WEB_PREFIX_FOUND "${PLAYROOM_WEB_PREFIX}" CACHE INTERNAL "")

find_package(pugixml CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(GIF REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)

# No threads in the page: background jobs run on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED)
