# The font file reader is checked against SDL_ttf itself, on the fonts the game draws with.
target_link_libraries(test_${area} PRIVATE playroom_font_file PkgConfig::SDL2)
