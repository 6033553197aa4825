# Resolving the C++ library before the game archive keeps the linker from pulling scene
# objects in for their copies of standard templates (only the util/ and app/ helpers are used).
target_link_libraries(test_${area} PRIVATE stdc++)
