# The asset tests decode the pack with SDL_image, SDL_mixer and SDL_ttf directly, and re-run
# the generator to check that it is reproducible.
target_link_libraries(test_assets PRIVATE PkgConfig::SDL2 playroom_sdl_mixer)
target_compile_definitions(test_assets PRIVATE
  PLAYROOM_PYTHON3="${PLAYROOM_PYTHON3}" PLAYROOM_ASSETGEN="${PLAYROOM_ASSETGEN}")
add_dependencies(test_assets assets)
# The generator's content checks, on the pack's tables and on small cases of each kind of fault.
add_test(NAME assetgen.content_checks COMMAND ${PLAYROOM_PYTHON3} -B ${CMAKE_CURRENT_LIST_DIR}/test_content_checks.py)
