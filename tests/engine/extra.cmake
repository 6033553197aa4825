# The engine tests use no game code. Resolving the C++ library before the game archive keeps
# the linker from pulling game objects in for their copies of standard templates.
target_link_libraries(test_${area} PRIVATE stdc++)
# The texture cache's budget is set on the cache itself.
target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR}/engine/src)
