# The privacy-policy and terms-of-use pages (packaging/policy/html/...), copied where the game
# opens them: the desktop build's policy/ folder, which the program opens as local files when no
# --policy-url names another base, and the web build's output, where the page opens them from its
# own origin.
file(GLOB_RECURSE PLAYROOM_POLICY_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/policy/*.html)

function(playroom_policy_pages destination)
  set(stamp ${CMAKE_BINARY_DIR}/policy-pages.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/packaging/policy ${destination}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${PLAYROOM_POLICY_PAGES}
    COMMENT "Copying the policy pages to ${destination}"
    VERBATIM)
  add_custom_target(policy_pages ALL DEPENDS ${stamp})
endfunction()
