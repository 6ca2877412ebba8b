# The spoken sentences of an example room's dialog, made by the game's own clip build
# (content/speech): each sentence with an "id" becomes UserSpeech/<room><id>_1.mp3 (English)
# and <room><id>_2.mp3 (Czech), spoken in its hero's voice of content/speech/voices.txt.
#
#   vorn_user_speech(<room> <.dlg file> <stage folder> <mp3 list out>)
#
# The sentences are read from the dialog itself, so a changed sentence is spoken anew and no
# second copy of its words can drift from it.
include(${PROJECT_SOURCE_DIR}/content/speech/speech_sources.cmake)

# Hero names of a dialog's text lines, each followed by its speaker number in the voices.
set(vornUserHeroes pirk 1 zob 2 gorandic 3 gorandik 3 harro 4 harík 4 harik 4)

function(vorn_user_speech room dialog stage clipsOut)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dialog})
  file(STRINGS ${dialog} lines ENCODING UTF-8)
  set(table "# Made from ${dialog}: clip ^ speaker ^ English|Czech\n")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" line)
    if(NOT line MATCHES "^(->|=>)([^:]*):[^^]*\\^([^^]*)\\^(.*)$")
      continue()
    endif()
    string(STRIP "${CMAKE_MATCH_2}" hero)
    string(TOLOWER "${hero}" hero)
    set(text "${CMAKE_MATCH_3}")
    string(TOLOWER "${CMAKE_MATCH_4}" options)
    if(NOT options MATCHES "id[^0-9]*([0-9]+)")
      continue()  # a sentence without a number has no speech file
    endif()
    set(id ${CMAKE_MATCH_1})
    list(FIND vornUserHeroes "${hero}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${dialog}:${number}: '${hero}' is no hero and has no voice")
    endif()
    math(EXPR at "${at} + 1")
    list(GET vornUserHeroes ${at} speaker)
    string(APPEND table "${room}${id} ^ ${speaker} ^ ${text}\n")
  endforeach()
  file(MAKE_DIRECTORY ${stage})
  file(WRITE ${stage}/${room}.clips.new "${table}")
  file(COPY_FILE ${stage}/${room}.clips.new ${stage}/${room}.clips ONLY_IF_DIFFERENT)
  file(REMOVE ${stage}/${room}.clips.new)

  set(voices ${PROJECT_SOURCE_DIR}/content/speech/voices.txt)
  set(clipMaker ${PROJECT_SOURCE_DIR}/content/speech/make_clip.cmake)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${voices})
  vorn_speech_read_sources(${voices} ${stage}/${room}.clips ${stage}/texts records)
  # The same command as content/speech/CMakeLists.txt gives each of the game's clips: when that
  # changes, this follows.
  set(clips "")
  foreach(record IN LISTS records)
    string(REPLACE "|" ";" record "${record}")
    list(GET record 0 name)
    list(GET record 1 engine)
    list(GET record 2 voice)
    list(GET record 3 pitch)
    list(GET record 4 tempo)
    string(REGEX MATCH "[12]$" language "${name}")
    set(mp3 ${stage}/${name}.mp3)
    add_custom_command(
      OUTPUT ${mp3}
      COMMAND ${CMAKE_COMMAND} -DFESTIVAL=${VORN_TEXT2WAVE} -DFLITE=${VORN_FLITE}
              -DICONV=${VORN_ICONV} -DSOX=${VORN_SOX} -DLAME=${VORN_LAME} -DENGINE=${engine}
              -DVOICE=${voice} -DLANGUAGE=${language} -DPITCH=${pitch} -DTEMPO=${tempo}
              -DLEVEL=${VORN_SPEECH_LEVEL} -DPEAK=${VORN_SPEECH_PEAK}
              -DTEXT=${stage}/texts/${name}.txt -DOUT=${mp3} -DFROM=${dialog} -P ${clipMaker}
      DEPENDS ${stage}/texts/${name}.txt ${clipMaker}
      COMMENT "Speaking the example room's sentence ${name}.mp3"
      VERBATIM)
    list(APPEND clips ${mp3})
  endforeach()
  set(${clipsOut} ${clips} PARENT_SCOPE)
endfunction()
