# Package tests: one install into a DESTDIR and one .deb (the `package.stage` fixture), then
# the installed copy is played and its desktop files, icons and package are checked.
find_program(PLAYROOM_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(PLAYROOM_APPSTREAMCLI appstreamcli REQUIRED)
find_program(PLAYROOM_LINTIAN lintian REQUIRED)

set(stage ${CMAKE_BINARY_DIR}/package-test)
set(root ${stage}/root)
add_test(NAME package.stage COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DCPACK=${CMAKE_CPACK_COMMAND}
         -DOUT=${stage} -P ${CMAKE_CURRENT_LIST_DIR}/stage.cmake)
set_tests_properties(package.stage PROPERTIES FIXTURES_SETUP playroom_package TIMEOUT 300)

add_test(NAME package.installed_copy_reaches_the_menu
         COMMAND ${PLAYROOM_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/run_installed.py ${root})
add_test(NAME package.icons_are_sized_and_reproducible
         COMMAND ${PLAYROOM_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/check_icons.py ${root}/usr/share/icons
                 ${PLAYROOM_APP_ID} ${CMAKE_SOURCE_DIR}/tools/assetgen/icons.py ${PLAYROOM_ICON_SIZES})
add_test(NAME package.desktop_file_validates
         COMMAND ${PLAYROOM_DESKTOP_FILE_VALIDATE} ${root}/usr/share/applications/${PLAYROOM_APP_ID}.desktop)
add_test(NAME package.appstream_validates
         COMMAND ${PLAYROOM_APPSTREAMCLI} validate --no-net ${root}/usr/share/metainfo/${PLAYROOM_APP_ID}.metainfo.xml)
# The library dependencies: the three opened on first use, then dpkg-shlibdeps' reading of what the
# program links.
add_test(NAME package.depends_on_the_libraries_it_links COMMAND dpkg-deb --field ${stage}/${PLAYROOM_DEB_FILE} Depends)
set_tests_properties(package.depends_on_the_libraries_it_links PROPERTIES
                     PASS_REGULAR_EXPRESSION "libcurl4 .*libsdl2-mixer-2\\.0-0 .*libmpg123-0 .*libc6 .*libsdl2-2\\.0-0 .*libsqlite3-0")
# No lintian warning is accepted either, so a new one shows here first.
add_test(NAME package.lintian_finds_no_error
         COMMAND ${PLAYROOM_LINTIAN} --fail-on error,warning ${stage}/${PLAYROOM_DEB_FILE})
set_tests_properties(package.installed_copy_reaches_the_menu package.icons_are_sized_and_reproducible
                     package.depends_on_the_libraries_it_links package.desktop_file_validates package.appstream_validates package.lintian_finds_no_error
                     PROPERTIES FIXTURES_REQUIRED playroom_package TIMEOUT 300)
