# Runs the picture renderer on a bad SVG (as 32 x 32, 2 patterns) and passes only when it fails,
# names the SVG in its message and leaves neither the PNG nor a partial file behind.
file(REMOVE "${PNG}" "${PNG}.part")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DRSVG=${RSVG} -DSVG=${SVG} -DPNG=${PNG} -DPW=32 -DPH=32 -DCOUNT=2
          -P ${RENDER}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(REPLACE "\n" " " flat "${err}")
string(REGEX REPLACE " +" " " flat "${flat}")
get_filename_component(svgName "${SVG}" NAME)
if(rc EQUAL 0)
  message(FATAL_ERROR "the renderer accepted ${SVG}")
endif()
if(NOT flat MATCHES "${svgName}")
  message(FATAL_ERROR "the message does not name ${svgName}: ${err}")
endif()
if(EXISTS "${PNG}" OR EXISTS "${PNG}.part")
  message(FATAL_ERROR "a PNG was left behind for ${SVG}")
endif()
message(STATUS "refused as it should: ${flat}")
