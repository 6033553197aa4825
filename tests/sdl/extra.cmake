# The backend tests drive SDL directly (synthetic events, software renderers, PNG decoding).
# The C++ library comes before the game archive so no game object is pulled in for its copy
# of a standard template.
target_link_libraries(test_sdl PRIVATE PkgConfig::SDL2 stdc++)
