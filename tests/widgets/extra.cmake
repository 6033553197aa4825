# Same link order as the engine tests, whose helpers these tests share.
target_link_libraries(test_${area} PRIVATE stdc++)
