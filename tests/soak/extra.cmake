# The soak runs the development feedback server on 127.0.0.1 for the comment and deletion
# screens (its helper lives with the menu tests).
target_link_libraries(test_soak PRIVATE playroom_feedback)
