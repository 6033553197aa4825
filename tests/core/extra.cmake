# The core test builds a node context of its own over the texture cache.
target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR}/engine/src)
