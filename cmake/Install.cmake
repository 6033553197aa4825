# Installation and the Debian package: `cmake --install` lays the game out like any desktop
# program (bin/, share/playroom/, XDG menu entry, icons, AppStream metadata, manual page) and
# `cpack` (or the `package` target) wraps that tree in build/playroom_<version>_<arch>.deb.
# The program finds its pack as ../share/playroom from its own directory (desktop/AssetLocation).

set(PLAYROOM_APP_ID org.example.Playroom)
set(PLAYROOM_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

# The policy pages: a copy in the build for the build's program, installed beside the pack.
include(${CMAKE_SOURCE_DIR}/cmake/PolicyPages.cmake)
playroom_policy_pages(${CMAKE_BINARY_DIR}/policy)
target_compile_definitions(playroom_runner PRIVATE PLAYROOM_DEFAULT_POLICY="${CMAKE_BINARY_DIR}/policy")

# --- icons and manual page, made by the build -------------------------------------------------
set(PLAYROOM_ICONS_DIR ${CMAKE_BINARY_DIR}/icons)
set(PLAYROOM_ICON_SIZES 48 128 256)
set(icon_files ${PLAYROOM_ICONS_DIR}/hicolor/scalable/apps/${PLAYROOM_APP_ID}.svg)
foreach(size ${PLAYROOM_ICON_SIZES})
  list(APPEND icon_files ${PLAYROOM_ICONS_DIR}/hicolor/${size}x${size}/apps/${PLAYROOM_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${PLAYROOM_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/assetgen/icons.py
          --out ${PLAYROOM_ICONS_DIR} --name ${PLAYROOM_APP_ID} --sizes ${PLAYROOM_ICON_SIZES}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/icons.py ${CMAKE_SOURCE_DIR}/tools/assetgen/assetgen/img_icon.py
          ${CMAKE_SOURCE_DIR}/tools/assetgen/assetgen/draw.py
  COMMENT "Drawing the program's icons"
  VERBATIM)

find_program(PLAYROOM_HELP2MAN help2man REQUIRED)
# The page is dated by the release in the changelog, not by the day it is built.
execute_process(COMMAND dpkg-parsechangelog -l ${PLAYROOM_PACKAGING}/changelog -S Timestamp
                OUTPUT_VARIABLE PLAYROOM_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PLAYROOM_PACKAGING}/changelog)
set(PLAYROOM_MANPAGE ${CMAKE_BINARY_DIR}/packaging/playroom.6.gz)
add_custom_command(
  OUTPUT ${PLAYROOM_MANPAGE}
  COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${PLAYROOM_HELP2MAN} -DPROGRAM=$<TARGET_FILE:playroom>
          -DINCLUDE=${PLAYROOM_PACKAGING}/playroom.h2m -DVERSION=${PROJECT_VERSION} -DDATE=${PLAYROOM_RELEASE_EPOCH}
          -DBUILD_PACK=${PLAYROOM_ASSETS_DIR} -DINSTALLED_PACK=/usr/share/playroom
          -DBUILD_POLICY=${CMAKE_BINARY_DIR}/policy -DINSTALLED_POLICY=/usr/share/playroom/policy
          -DOUTPUT=${PLAYROOM_MANPAGE} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS playroom ${PLAYROOM_PACKAGING}/playroom.h2m ${PLAYROOM_PACKAGING}/changelog
          ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the manual page from --help"
  VERBATIM)

# Debian wants the changelog compressed, without a time stamp.
set(PLAYROOM_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${PLAYROOM_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${PLAYROOM_PACKAGING}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMAND gzip -9n -f ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${PLAYROOM_PACKAGING}/changelog
  VERBATIM)
add_custom_target(desktop_integration ALL DEPENDS ${icon_files} ${PLAYROOM_MANPAGE} ${PLAYROOM_CHANGELOG})

# --- what `cmake --install` puts where ----------------------------------------------------------
install(TARGETS playroom RUNTIME DESTINATION bin)
install(DIRECTORY ${PLAYROOM_ASSETS_DIR}/ DESTINATION share/playroom)
install(DIRECTORY ${PLAYROOM_PACKAGING}/policy/ DESTINATION share/playroom/policy)
install(FILES ${PLAYROOM_PACKAGING}/${PLAYROOM_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PLAYROOM_PACKAGING}/${PLAYROOM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${PLAYROOM_ICONS_DIR}/ DESTINATION share/icons)
install(FILES ${PLAYROOM_MANPAGE} DESTINATION share/man/man6)
install(FILES ${PLAYROOM_PACKAGING}/copyright ${PLAYROOM_CHANGELOG} DESTINATION share/doc/playroom)

# --- the .deb -----------------------------------------------------------------------------------
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE PLAYROOM_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(PLAYROOM_DEB_FILE playroom_${PROJECT_VERSION}_${PLAYROOM_DEB_ARCH}.deb)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME playroom)
set(CPACK_PACKAGE_VENDOR "The Playroom developers")
set(CPACK_PACKAGE_CONTACT "Playroom developers <dev@playroom.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short touch games for young children")
set(CPACK_PACKAGE_DESCRIPTION
  "Playroom is a collection of short educational mini-games for young children,
played with a touch screen or a mouse: a piano, a xylophone, a guitar and a
drum kit, a bomb-wire quiz of up to 300 levels, sixteen balloon challenges
and whack-a-hamster in nine levels.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME ${PLAYROOM_DEB_FILE})
# Section education, like gcompris-qt: Debian's games section wants the program in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the linked shared libraries (dpkg-shlibdeps). The engine also
# opens these system fonts by path, and the libraries engine/ondemand/libraries.txt lists when
# first used, which no linker sees (the packages and versions are in that table).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(playroom_depends fonts-liberation fonts-wqy-microhei fonts-symbola)
if(PLAYROOM_ON_DEMAND_STUBS)
  list(APPEND playroom_depends ${PLAYROOM_ON_DEMAND_PACKAGES})
endif()
list(JOIN playroom_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# xdg-open shows the privacy-policy pages in a browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)

include(${CMAKE_SOURCE_DIR}/tests/package/tests.cmake)
