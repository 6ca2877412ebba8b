# Turns a rendered PNG into a baseline JPEG on white: cmake -DPNG=.. -DJPG=.. -DPNGTOPNM=..
# -DCJPEG=.. -P make_jpeg.cmake. The JPEG appears only when both programs succeed.
execute_process(
  COMMAND "${PNGTOPNM}" -mix -background=white "${PNG}"
  COMMAND "${CJPEG}" -quality 92 -optimize -outfile "${JPG}.part"
  RESULTS_VARIABLE rcs
  ERROR_VARIABLE err)
set(failed FALSE)
foreach(rc IN LISTS rcs)
  if(NOT rc EQUAL 0)
    set(failed TRUE)
  endif()
endforeach()
if(failed OR rcs STREQUAL "" OR NOT EXISTS "${JPG}.part")
  file(REMOVE "${JPG}.part")
  message(FATAL_ERROR "${PNG}: cannot be turned into a JPEG: ${err}")
endif()
file(RENAME "${JPG}.part" "${JPG}")
