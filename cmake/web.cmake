# The WebAssembly build (preset `web`, toolchain cmake/web-toolchain.cmake): programs for the
# browser and the browser tests that load them from a local server in Debian's chromium.
# Debian's emscripten cannot minify pages (no htmlmin), and the page is small anyway.
add_link_options(-sMINIFY_HTML=0)

set(PLAYROOM_WEB_FONT /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf)

# Every library of the web build, used once in the browser.
add_executable(deps_smoke tests/web/smoke/deps_smoke.cpp)
set_target_properties(deps_smoke PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(deps_smoke PRIVATE pugixml::pugixml nlohmann_json::nlohmann_json
  PkgConfig::SQLITE3 GIF::GIF PkgConfig::SPNG)

enable_testing()
find_program(PLAYROOM_NODE node nodejs REQUIRED)
# One file at a time: the tests play in real time, and browsers side by side slow each other.
add_test(NAME browser COMMAND ${PLAYROOM_NODE} --test --test-concurrency=1 ${CMAKE_SOURCE_DIR}/tests/web/)
set_tests_properties(browser PROPERTIES ENVIRONMENT "PLAYROOM_WEB_BUILD=${CMAKE_BINARY_DIR}" TIMEOUT 600)

# --- the game's page -------------------------------------------------------------------------
# playroom.html, .js and .wasm: the game over the browser backend, and beside it the packages
# of the asset pack (web/packages.py): playroom-start[.LANGUAGE].data, which the page fetches
# with the program (the loading scene's and menu's files, the system font the engine maps font
# names to and, for a language, the CJK font, both cut to the pack's texts), then the music's and
# each game family's. The whole system, CJK and symbol fonts (8 MB) are served in fonts/, and the
# page fetches them when a text box takes the keyboard (engine/backends/web/FallbackFonts.cpp).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS web/*.cpp)
add_executable(playroom ${WEB_SOURCES})
set_target_properties(playroom PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(playroom PRIVATE playroom_runner)
add_dependencies(playroom assets)
# The policy pages beside the page (html/...), so the links open them from its own origin.
include(${CMAKE_SOURCE_DIR}/cmake/PolicyPages.cmake)
playroom_policy_pages(${CMAKE_BINARY_DIR})
add_dependencies(playroom policy_pages)
set(PLAYROOM_WEB_FALLBACK_FONTS
  ${PLAYROOM_WEB_FONT}
  /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf)
foreach(font ${PLAYROOM_WEB_FALLBACK_FONTS})
  if(EXISTS ${font})
    file(COPY ${font} DESTINATION ${CMAKE_BINARY_DIR}/fonts)
  endif()
endforeach()
# Browsers take no font collections: the CJK collection is served as its first face.
set(PLAYROOM_WEB_CJK_FACE ${CMAKE_BINARY_DIR}/fonts/wqy-microhei.ttf)
add_custom_command(
  OUTPUT ${PLAYROOM_WEB_CJK_FACE}
  COMMAND ${PLAYROOM_PYTHON3} ${CMAKE_SOURCE_DIR}/web/packages.py face
          --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --out ${PLAYROOM_WEB_CJK_FACE}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/packages.py
  COMMENT "Serving the CJK font collection's first face"
  VERBATIM)
add_custom_target(web_fonts ALL DEPENDS ${PLAYROOM_WEB_CJK_FACE})
set(PLAYROOM_WEB_PACKAGES ${CMAKE_BINARY_DIR}/packages.json)
add_custom_command(
  OUTPUT ${PLAYROOM_WEB_PACKAGES}
  COMMAND ${PLAYROOM_PYTHON3} ${CMAKE_SOURCE_DIR}/web/packages.py pack --pack ${PLAYROOM_ASSETS_DIR}
          --out ${CMAKE_BINARY_DIR} --font ${PLAYROOM_WEB_FONT}
          --cjk /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --cjk-at /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
  DEPENDS ${CMAKE_SOURCE_DIR}/web/packages.py ${CMAKE_BINARY_DIR}/tools/assetgen/assets.stamp
  COMMENT "Cutting the asset pack into the page's packages"
  VERBATIM)
add_custom_target(web_packages ALL DEPENDS ${PLAYROOM_WEB_PACKAGES})
add_dependencies(web_packages assets)
add_dependencies(playroom web_packages)
# A build for bench/web/wasm_sizes.mjs keeps the functions' names in the .wasm.
option(PLAYROOM_WEB_NAMES "Keep function names in playroom.wasm (to measure it by library)" OFF)
if(PLAYROOM_WEB_NAMES)
  target_link_options(playroom PRIVATE --profiling-funcs)
endif()
# The loading screen, with the sizes of what it waits for, goes in once the program is linked.
add_custom_command(TARGET playroom POST_BUILD
  COMMAND ${PLAYROOM_PYTHON3} ${CMAKE_SOURCE_DIR}/web/packages.py page --html ${CMAKE_BINARY_DIR}/playroom.html
          --out ${CMAKE_BINARY_DIR} --screen ${CMAKE_SOURCE_DIR}/web/loading.html
  VERBATIM)
target_link_options(playroom PRIVATE
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS,addRunDependency,removeRunDependency
  -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web
  # The size optimiser runs until the program stops shrinking.
  -sBINARYEN_EXTRA_PASSES=--converge)
set_property(TARGET playroom APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/loading.html ${PLAYROOM_WEB_PACKAGES})

# --- the deploy folder -----------------------------------------------------------------------
# deploy/: what a static host serves (web/deploy.mjs): the page as index.html, each file it
# fetches under a name with its content's hash and precompressed beside it, the manifests,
# sw.js and files.json. The page's files are those deploy-files.txt lists, which
# playroom_web_deploy(FILE-OR-FOLDER...) adds to, and every .data package beside the page.
function(playroom_web_deploy)
  set_property(GLOBAL APPEND PROPERTY PLAYROOM_WEB_DEPLOY ${ARGN})
endfunction()
function(playroom_write_deploy_list)
  get_property(entries GLOBAL PROPERTY PLAYROOM_WEB_DEPLOY)
  list(JOIN entries "\n" text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/deploy-files.txt CONTENT "${text}\n" @ONLY)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL playroom_write_deploy_list)

# The icons of the page and its manifest, drawn as the desktop's are.
set(PLAYROOM_WEB_ICONS icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png favicon.ico)
list(TRANSFORM PLAYROOM_WEB_ICONS PREPEND ${CMAKE_BINARY_DIR}/icons/)
add_custom_command(
  OUTPUT ${PLAYROOM_WEB_ICONS}
  COMMAND ${PLAYROOM_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/assetgen/icons.py --web ${CMAKE_BINARY_DIR}/icons
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/icons.py ${CMAKE_SOURCE_DIR}/tools/assetgen/assetgen/img_icon.py
          ${CMAKE_SOURCE_DIR}/tools/assetgen/assetgen/draw.py
  COMMENT "Drawing the page's icons"
  VERBATIM)
add_custom_target(web_icons ALL DEPENDS ${PLAYROOM_WEB_ICONS})

playroom_web_deploy(playroom.js playroom.wasm fonts icons html)
# Runs on every build; it writes nothing when the page and its files are as deployed.
add_custom_target(web_deploy ALL
  COMMAND ${PLAYROOM_NODE} ${CMAKE_SOURCE_DIR}/web/deploy.mjs ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/deploy
  COMMENT "Writing the deploy folder"
  VERBATIM)
add_dependencies(web_deploy playroom web_icons policy_pages web_fonts)
