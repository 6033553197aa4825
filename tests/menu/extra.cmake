# The comment and deletion tests post to the real development feedback server.
target_link_libraries(test_menu PRIVATE playroom_feedback)
# The restart test kills and starts the real program.
add_dependencies(test_${area} playroom)
