# The tours drive the game with the soak's world, walker and monkey, and run feedback servers
# on 127.0.0.1 (the development one, and small ones that fail on purpose).
target_sources(test_badinput PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/soak/GameWorld.cpp
  ${CMAKE_SOURCE_DIR}/tests/soak/Navigator.cpp
  ${CMAKE_SOURCE_DIR}/tests/soak/Monkey.cpp)
target_link_libraries(test_badinput PRIVATE playroom_feedback)
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_badinput PRIVATE PkgConfig::CPP_HTTPLIB)
