# The backend tests drive SDL directly (synthetic events, software renderers, PNG decoding).
# The C++ library comes before the game archive so no game object is pulled in for its copy
# of a standard template.
target_link_libraries(test_sdl PRIVATE PkgConfig::SDL2 playroom_sdl_mixer playroom_curl stdc++)
# The PNG decoder test builds its files with zlib and reads the decoder's private header.
target_link_libraries(test_sdl PRIVATE ZLIB::ZLIB)
target_include_directories(test_sdl PRIVATE ${CMAKE_SOURCE_DIR}/engine/src ${CMAKE_SOURCE_DIR}/engine/backends)
# The full-screen test reads the virtual display's screen (libX11 comes with SDL2's headers).
find_package(X11 REQUIRED)
target_link_libraries(test_sdl PRIVATE X11::X11)
