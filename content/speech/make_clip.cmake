# Speaks one clip with a recorded voice:
#   1. the text is recoded for the voice: ISO-8859-2 for Czech (the Czech voices of Festival
#      read nothing else; UTF-8 would be spelled out byte by byte), ASCII for English; a
#      character the voice cannot read stops the clip;
#   2. Festival's text2wave or Flite speaks it into a wave;
#   3. sox makes it mono 22050 Hz, moves it to the speaker's pitch and tempo, cuts the silence
#      before and after the words down to a twentieth and a tenth of a second (the farewell room
#      strings single words together);
#   4. sox measures the loudness of the words alone (pauses left out, so a long line with
#      pauses is not raised above a short one) and sets it to LEVEL dB, less if the loudest
#      peak would then pass PEAK dB;
#   5. lame encodes it as a small mono MP3 written beside OUT and renamed, so a clip is there
#      whole or not at all.
# Every step is deterministic (sox runs repeatable, -R), so the same text gives the same clip.
#   cmake -DFESTIVAL=.../text2wave -DFLITE=.../flite -DICONV=... -DSOX=... -DLAME=...
#         -DENGINE=festival -DVOICE=czech_ph -DLANGUAGE=2 -DPITCH=-300 -DTEMPO=85
#         -DLEVEL=-23 -DPEAK=-1.5 -DTEXT=.../Roger4_2.txt -DOUT=.../Roger4_2.mp3
#         -DFROM=clips.txt -P make_clip.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var FESTIVAL FLITE ICONV SOX LAME ENGINE VOICE LANGUAGE PITCH TEMPO LEVEL PEAK TEXT OUT
            FROM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_clip.cmake needs -D${var}=...")
  endif()
endforeach()
get_filename_component(clip ${OUT} NAME)
set(said ${OUT}.text)
set(raw ${OUT}.raw.wav)
set(shaped ${OUT}.shaped.wav)
set(levelled ${OUT}.levelled.wav)
set(tmp ${OUT}.part)
set(scratch ${said} ${raw} ${shaped} ${levelled} ${tmp})
file(REMOVE ${scratch})

macro(fail what)
  file(REMOVE ${scratch})
  message(FATAL_ERROR "${clip} (${FROM}): ${what}")
endmacro()

# 1. The text in the voice's character set.
if(LANGUAGE EQUAL 2)
  set(charset ISO-8859-2)
else()
  set(charset ASCII)
endif()
execute_process(COMMAND ${ICONV} -f UTF-8 -t ${charset} ${TEXT} OUTPUT_FILE ${said}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("${TEXT} has a character that is not in ${charset}: ${err}")
endif()

# 2. The voice.
if(ENGINE STREQUAL "festival")
  execute_process(COMMAND ${FESTIVAL} -eval "(voice_${VOICE})" ${said} -o ${raw}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # text2wave reports an unknown voice on its output and still succeeds.
  string(APPEND err "${out}")
  if(err MATCHES "SIOD ERROR")
    set(rc 1)
  endif()
elseif(ENGINE STREQUAL "flite")
  execute_process(COMMAND ${FLITE} -voice ${VOICE} -f ${said} -o ${raw}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
else()
  fail("there is no speech engine '${ENGINE}'")
endif()
if(NOT rc EQUAL 0 OR NOT EXISTS ${raw})
  fail("${ENGINE} could not speak ${TEXT} with the voice ${VOICE}: ${err}")
endif()

# 3. Pitch, tempo and the silences around the words. The voices come near full scale; their
# peaks go to -10 dB first, which leaves headroom for the pitch and puts every clip near its
# final level, so the silence threshold of the measure below falls alike on all of them.
set(effects remix - gain -n -10 silence 1 0.01 0.5%)
if(NOT PITCH EQUAL 0)
  list(APPEND effects pitch ${PITCH})
endif()
if(NOT TEMPO EQUAL 100)
  math(EXPR whole "${TEMPO} / 100")
  math(EXPR hundredths "${TEMPO} % 100")
  if(hundredths LESS 10)
    set(hundredths 0${hundredths})
  endif()
  list(APPEND effects tempo -s ${whole}.${hundredths})
endif()
list(APPEND effects rate 22050 reverse silence 1 0.01 0.5% reverse pad 0.05 0.1)
execute_process(COMMAND ${SOX} -R ${raw} -b 16 ${shaped} ${effects}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("sox could not shape the clip: ${err}")
endif()
file(SIZE ${shaped} shapedBytes)
# 44 bytes of header, the 0.15 s of padding (6615 bytes of 16-bit samples at 22050 Hz) and at
# least 0.05 s of words (2205 bytes): the Czech "a" (and) is under a tenth of a second.
if(shapedBytes LESS 8864)
  fail("${ENGINE} spoke nothing for ${TEXT}")
endif()

# 4. The level. sox prints levels in dB with two decimals; the sums are done in hundredths.
execute_process(COMMAND ${SOX} ${shaped} -n silence 1 0.02 1% -1 0.1 1% stats
                RESULT_VARIABLE rc ERROR_VARIABLE stats)
if(NOT rc EQUAL 0)
  fail("sox could not measure the clip: ${stats}")
endif()
function(hundredths_of text out)
  if(NOT text MATCHES "^(-?)([0-9]+)(\\.([0-9]+))?$")
    fail("'${text}' is not a level in dB")
  endif()
  set(fraction "${CMAKE_MATCH_4}00")
  string(SUBSTRING "${fraction}" 0 2 fraction)
  math(EXPR value "${CMAKE_MATCH_2} * 100 + ${fraction}")
  if(CMAKE_MATCH_1 STREQUAL "-")
    math(EXPR value "-${value}")
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()
if(NOT stats MATCHES "RMS lev dB +([^ \n]+)" OR CMAKE_MATCH_1 STREQUAL "-inf")
  fail("${ENGINE} spoke nothing audible for ${TEXT}")
endif()
hundredths_of("${CMAKE_MATCH_1}" rms)
if(NOT stats MATCHES "Pk lev dB +([^ \n]+)")
  fail("sox gave no peak level: ${stats}")
endif()
hundredths_of("${CMAKE_MATCH_1}" peak)
hundredths_of("${LEVEL}" level)
hundredths_of("${PEAK}" ceiling)
math(EXPR gain "${level} - ${rms}")
math(EXPR room "${ceiling} - ${peak}")
if(room LESS gain)
  set(gain ${room})
endif()
set(sign "")
if(gain LESS 0)
  set(sign "-")
  math(EXPR gain "-${gain}")
endif()
math(EXPR gainWhole "${gain} / 100")
math(EXPR gainFraction "${gain} % 100")
if(gainFraction LESS 10)
  set(gainFraction 0${gainFraction})
endif()
execute_process(COMMAND ${SOX} -R ${shaped} ${levelled} gain ${sign}${gainWhole}.${gainFraction}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("sox could not set the level: ${err}")
endif()

# 5. The MP3.
execute_process(COMMAND ${LAME} --quiet -m m -b 32 ${levelled} ${tmp}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("lame could not encode the clip: ${err}")
endif()
file(REMOVE ${said} ${raw} ${shaped} ${levelled})
file(RENAME ${tmp} ${OUT})
