# The asset tests decode the pack with SDL_image, SDL_mixer and SDL_ttf directly, and re-run
# the generator to check that it is reproducible.
target_link_libraries(test_assets PRIVATE PkgConfig::SDL2 playroom_sdl_mixer)
target_compile_definitions(test_assets PRIVATE
  PLAYROOM_PYTHON3="${PLAYROOM_PYTHON3}" PLAYROOM_ASSETGEN="${PLAYROOM_ASSETGEN}")
add_dependencies(test_assets assets)
