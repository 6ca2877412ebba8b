# Makes a short silent MP3: sox writes the silence, lame encodes it.
#   cmake -DSOX=... -DLAME=... -DSECONDS=0.25 -DOUT=.../Empty.mp3 -P make_silence.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOX LAME SECONDS OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_silence.cmake needs -D${var}=...")
  endif()
endforeach()
set(wav ${OUT}.silence.wav)
set(tmp ${OUT}.part)
execute_process(COMMAND ${SOX} -n -r 22050 -c 1 -b 16 ${wav} trim 0 ${SECONDS}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE ${wav})
  message(FATAL_ERROR "${OUT}: sox could not make the silence: ${err}")
endif()
execute_process(COMMAND ${LAME} --quiet -m m -b 32 ${wav} ${tmp}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE ${wav})
if(NOT rc EQUAL 0)
  file(REMOVE ${tmp})
  message(FATAL_ERROR "${OUT}: lame could not encode the silence: ${err}")
endif()
file(RENAME ${tmp} ${OUT})
