# Reads the voices' sources the way the build does, without speaking them: stops with the file
# and line of the first source it cannot read, else writes the clip texts into TEXTS and lists
# the clip files the build would make, one a line, in LIST.
#   cmake -DVOICES=voices.txt -DTABLE=clips.txt -DTEXTS=folder -DLIST=clips.list
#         -DLINES=a.lines;b.lines -P check_sources.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var VOICES TABLE TEXTS LIST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_sources.cmake needs -D${var}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/speech_sources.cmake)
vorn_speech_read_sources("${VOICES}" "${TABLE}" "${TEXTS}" records ${LINES})
set(names "")
foreach(record IN LISTS records)
  string(REGEX REPLACE "\\|.*" "" name "${record}")
  string(APPEND names "${name}.mp3\n")
endforeach()
file(WRITE "${LIST}" "${names}")
