# The audio bench drives the SDL backend's device and SDL_mixer itself.
target_link_libraries(bench_audio_first_play PRIVATE playroom_sdl_mixer)
target_include_directories(bench_audio_first_play PRIVATE ${CMAKE_SOURCE_DIR}/engine/src)
