# One picture of the example rooms from its SVG: -DSVG=in -DOUT=out.tga|out.bmp -DWORK=folder
# and the programs -DRSVG -DPNGTOPAM -DPAMTOTGA -DPNGTOPNM -DPPMTOBMP. A ".tga" keeps the
# drawing's transparency; a ".bmp" is opaque (the game makes its pure white transparent).
get_filename_component(name ${OUT} NAME_WE)
get_filename_component(ext ${OUT} LAST_EXT)
set(png ${WORK}/${name}.png)
execute_process(COMMAND ${RSVG} ${SVG} -o ${png} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "rsvg-convert failed on ${SVG}")
endif()
if(ext STREQUAL ".tga")
  execute_process(COMMAND ${PNGTOPAM} -alphapam ${png} COMMAND ${PAMTOTGA} -norle
                  OUTPUT_FILE ${OUT}.part RESULTS_VARIABLE statuses)
else()
  execute_process(COMMAND ${PNGTOPNM} ${png} COMMAND ${PPMTOBMP} -bpp=24
                  OUTPUT_FILE ${OUT}.part RESULTS_VARIABLE statuses ERROR_QUIET)
endif()
foreach(s IN LISTS statuses)
  if(NOT s EQUAL 0)
    file(REMOVE ${OUT}.part)
    message(FATAL_ERROR "converting ${SVG} to ${OUT} failed")
  endif()
endforeach()
file(RENAME ${OUT}.part ${OUT})
