# Installs the build into a fresh DESTDIR and wraps it in the .deb, once for all package tests
# (cmake -P, with BUILD, CPACK and OUT).
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${OUT}/root ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${OUT} COMMAND_ERROR_IS_FATAL ANY)
