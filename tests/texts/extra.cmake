# The Chinese tour checks glyphs with SDL_ttf against the engine's own fonts (engine/src/text).
target_include_directories(test_texts PRIVATE ${CMAKE_SOURCE_DIR}/engine/src)
target_link_libraries(test_texts PRIVATE PkgConfig::SDL2)
add_dependencies(test_texts assets)
