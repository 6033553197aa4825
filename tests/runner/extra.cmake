# The runner tests drive a small test application, no game code. Resolving the C++ library before the game archive keeps
# the linker from pulling game objects in for their copies of standard templates.
target_link_libraries(test_${area} PRIVATE stdc++)
# The exit test serves the feedback requests from a real server on 127.0.0.1.
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_${area} PRIVATE PkgConfig::CPP_HTTPLIB)
