# The build step that speaks one clip, shared by the game's clips and the example rooms' own.
#
# vorn_speech_clip_commands(RECORDS <records> TEXTS <folder> STAGE <folder> OUT <var>
#                           [FROM <source>] [COMMENT <words>])
# RECORDS are those of vorn_speech_read_sources (name|engine|voice|pitch|tempo|from); each
# clip's text is TEXTS/<name>.txt and its MP3 lands in STAGE. FROM names the source file in
# error messages instead of each record's own. OUT receives the MP3 files.
function(vorn_speech_clip_commands)
  cmake_parse_arguments(ARG "" "TEXTS;STAGE;OUT;FROM;COMMENT" "RECORDS" ${ARGN})
  if(NOT ARG_COMMENT)
    set(ARG_COMMENT "Speaking")
  endif()
  set(clipMaker ${PROJECT_SOURCE_DIR}/content/speech/make_clip.cmake)
  set(clips "")
  foreach(record IN LISTS ARG_RECORDS)
    string(REPLACE "|" ";" record "${record}")
    list(GET record 0 name)
    list(GET record 1 engine)
    list(GET record 2 voice)
    list(GET record 3 pitch)
    list(GET record 4 tempo)
    if(ARG_FROM)
      set(from ${ARG_FROM})
    else()
      list(GET record 5 from)
    endif()
    string(REGEX MATCH "[12]$" language "${name}")
    set(mp3 ${ARG_STAGE}/${name}.mp3)
    add_custom_command(
      OUTPUT ${mp3}
      COMMAND ${CMAKE_COMMAND} -DFESTIVAL=${VORN_TEXT2WAVE} -DFLITE=${VORN_FLITE}
              -DICONV=${VORN_ICONV} -DSOX=${VORN_SOX} -DLAME=${VORN_LAME} -DENGINE=${engine}
              -DVOICE=${voice} -DLANGUAGE=${language} -DPITCH=${pitch} -DTEMPO=${tempo}
              -DLEVEL=${VORN_SPEECH_LEVEL} -DPEAK=${VORN_SPEECH_PEAK}
              -DTEXT=${ARG_TEXTS}/${name}.txt -DOUT=${mp3} -DFROM=${from} -P ${clipMaker}
      DEPENDS ${ARG_TEXTS}/${name}.txt ${clipMaker}
      COMMENT "${ARG_COMMENT} ${name}.mp3"
      VERBATIM)
    list(APPEND clips ${mp3})
  endforeach()
  set(${ARG_OUT} ${clips} PARENT_SCOPE)
endfunction()
