# The WebAssembly build (preset `web`, toolchain cmake/web-toolchain.cmake): programs for the
# browser and the browser tests that load them from a local server in Debian's chromium.
# Debian's emscripten cannot minify pages (no htmlmin), and the page is small anyway.
add_link_options(-sMINIFY_HTML=0)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(GIF REQUIRED)

set(PLAYROOM_WEB_FONT /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf)

# Every library of the web build, used once in the browser.
add_executable(deps_smoke tests/web/smoke/deps_smoke.cpp)
set_target_properties(deps_smoke PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(deps_smoke PRIVATE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static pugixml::pugixml nlohmann_json::nlohmann_json
  PkgConfig::SQLITE3 GIF::GIF)
target_link_options(deps_smoke PRIVATE "--embed-file=${PLAYROOM_WEB_FONT}@/fonts/LiberationSans-Regular.ttf")

enable_testing()
find_program(PLAYROOM_NODE node nodejs REQUIRED)
add_test(NAME browser COMMAND ${PLAYROOM_NODE} --test ${CMAKE_SOURCE_DIR}/tests/web/)
set_tests_properties(browser PROPERTIES ENVIRONMENT "PLAYROOM_WEB_BUILD=${CMAKE_BINARY_DIR}" TIMEOUT 600)
