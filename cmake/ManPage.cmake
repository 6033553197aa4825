# Writes the gzipped manual page of the program from its --help (cmake -P; see Install.cmake).
# The defaults --help shows are those of whoever builds it: the data folder is shown under "~"
# and the build's asset pack and policy pages as the installed ones.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=~ SOURCE_DATE_EPOCH=${DATE}
          ${HELP2MAN} --no-info --section=6 --version-string=${VERSION} --include=${INCLUDE} ${PROGRAM}
  OUTPUT_VARIABLE page
  COMMAND_ERROR_IS_FATAL ANY)
# help2man writes each "-" as "\-".
foreach(kind PACK POLICY)
  string(REPLACE "-" "\\-" built "${BUILD_${kind}}")
  string(REPLACE "-" "\\-" installed "${INSTALLED_${kind}}")
  string(REPLACE "${built}" "${installed}" page "${page}")
endforeach()
get_filename_component(dir ${OUTPUT} DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" plain ${OUTPUT})
file(MAKE_DIRECTORY ${dir})
file(WRITE ${plain} "${page}")
execute_process(COMMAND gzip -9n -f ${plain} COMMAND_ERROR_IS_FATAL ANY)
