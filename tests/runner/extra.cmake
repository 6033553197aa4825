# The runner tests drive a small test application, no game code. Resolving the C++ library before the game archive keeps
# the linker from pulling game objects in for their copies of standard templates.
target_link_libraries(test_${area} PRIVATE stdc++)
