# Renders one SVG picture to PNG and checks that the result holds the patterns its manifest line
# promises. Run as: cmake -DRSVG=... -DSVG=... -DPNG=... -DPW=.. -DPH=.. -DCOUNT=.. -P render_svg.cmake
# The PNG appears only when everything is right, so a failed picture never reaches an archive.
set(tmp "${PNG}.part")
file(REMOVE "${tmp}")
execute_process(
  COMMAND "${RSVG}" --format=png --output "${tmp}" "${SVG}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${tmp}")
  file(REMOVE "${tmp}")
  string(STRIP "${err}" err)
  message(FATAL_ERROR "${SVG}: does not render: ${err}")
endif()

# A PNG starts with an 8-byte signature and the IHDR chunk: width and height are big-endian
# 32-bit numbers at bytes 16 and 20.
file(READ "${tmp}" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "${SVG}: rsvg-convert did not write a PNG")
endif()
string(SUBSTRING "${head}" 32 8 widthHex)
string(SUBSTRING "${head}" 40 8 heightHex)
math(EXPR width "0x${widthHex}")
math(EXPR height "0x${heightHex}")
math(EXPR restX "${width} % ${PW}")
math(EXPR restY "${height} % ${PH}")
if(NOT restX EQUAL 0 OR NOT restY EQUAL 0)
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "${SVG}: the picture is ${width} x ${height}, not a whole number of "
                      "${PW} x ${PH} patterns")
endif()
math(EXPR slots "(${width} / ${PW}) * (${height} / ${PH})")
if(slots LESS COUNT)
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "${SVG}: the picture is ${width} x ${height}, room for ${slots} patterns "
                      "of ${PW} x ${PH}, the manifest asks for ${COUNT}")
endif()
file(RENAME "${tmp}" "${PNG}")
