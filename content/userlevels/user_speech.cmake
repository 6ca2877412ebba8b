# The spoken sentences of an example room's dialog, made by the game's own clip build
# (content/speech): each sentence with an "id" becomes UserSpeech/<room><id>_1.mp3 (English)
# and <room><id>_2.mp3 (Czech), spoken in its hero's voice of content/speech/voices.txt.
#
#   vorn_user_speech(<room> <.dlg file> <stage folder> <mp3 list out>)
#
# The sentences are read from the dialog itself, so a changed sentence is spoken anew and no
# second copy of its words can drift from it.
include(${PROJECT_SOURCE_DIR}/content/speech/speech_sources.cmake)
include(${PROJECT_SOURCE_DIR}/content/speech/speech_clips.cmake)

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
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${voices})
  vorn_speech_read_sources(${voices} ${stage}/${room}.clips ${stage}/texts records)
  vorn_speech_clip_commands(RECORDS ${records} TEXTS ${stage}/texts STAGE ${stage} OUT clips
                            FROM ${dialog} COMMENT "Speaking the example room's sentence")
  set(${clipsOut} ${clips} PARENT_SCOPE)
endfunction()
