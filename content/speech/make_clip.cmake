# Speaks one clip: espeak-ng reads the text file aloud into a wave, sox cuts the long silence
# espeak-ng leaves at the end down to a tenth of a second (the farewell room strings single
# words together), and lame encodes it as a small mono MP3 written beside OUT and renamed, so a
# clip is there whole or not at all.
#   cmake -DESPEAK=... -DSOX=... -DLAME=... -DVOICE=en+m3 -DPITCH=45 -DSPEED=165 -DLOUDNESS=75
#         -DTEXT=.../Roger3_1.txt -DOUT=.../Roger3_1.mp3 -DFROM=clips.txt -P make_clip.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var ESPEAK SOX LAME VOICE PITCH SPEED LOUDNESS TEXT OUT FROM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_clip.cmake needs -D${var}=...")
  endif()
endforeach()
get_filename_component(clip ${OUT} NAME)
set(wav ${OUT}.wav)
set(trimmed ${OUT}.trimmed.wav)
set(tmp ${OUT}.part)
file(REMOVE ${wav} ${trimmed} ${tmp})
execute_process(
  COMMAND ${ESPEAK} -b 1 -v ${VOICE} -p ${PITCH} -s ${SPEED} -a ${LOUDNESS} -f ${TEXT} -w ${wav}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${wav})
  file(REMOVE ${wav})
  message(FATAL_ERROR "${clip} (${FROM}): espeak-ng could not speak ${TEXT}: ${err}")
endif()
file(SIZE ${wav} wavBytes)
# 44 bytes of header; a tenth of a second of 16-bit samples at 22050 Hz is 4410 bytes.
if(wavBytes LESS 4454)
  file(REMOVE ${wav})
  message(FATAL_ERROR "${clip} (${FROM}): espeak-ng spoke nothing for ${TEXT}")
endif()
execute_process(COMMAND ${SOX} ${wav} ${trimmed} reverse silence 1 0.01 0.5% reverse pad 0 0.1
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE ${wav})
if(NOT rc EQUAL 0)
  file(REMOVE ${trimmed})
  message(FATAL_ERROR "${clip} (${FROM}): sox could not trim the clip: ${err}")
endif()
execute_process(COMMAND ${LAME} --quiet -m m -b 32 ${trimmed} ${tmp}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE ${trimmed})
if(NOT rc EQUAL 0)
  file(REMOVE ${tmp})
  message(FATAL_ERROR "${clip} (${FROM}): lame could not encode the clip: ${err}")
endif()
file(RENAME ${tmp} ${OUT})
