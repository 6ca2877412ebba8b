# Runs read_manifest.cmake on one fixture and passes when its output (errors included, line
# breaks and runs of blanks folded to one blank) contains EXPECT.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DMANIFESTS=${MANIFESTS} -DDIR=${DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/read_manifest.cmake
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out} ${err}")
string(FIND "${flat}" "${EXPECT}" at)
if(at LESS 0)
  message(FATAL_ERROR "expected \"${EXPECT}\" in: ${flat}")
endif()
