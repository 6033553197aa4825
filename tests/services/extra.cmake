# The HTTP tests run a real server on 127.0.0.1 (Debian builds cpp-httplib as a library).
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_${area} PRIVATE PkgConfig::CPP_HTTPLIB)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
target_link_libraries(test_${area} PRIVATE PkgConfig::OPENSSL)
# The outbox tests deliver to the development feedback server.
target_link_libraries(test_${area} PRIVATE playroom_feedback)
