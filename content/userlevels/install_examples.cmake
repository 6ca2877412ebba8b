# Puts the example custom rooms into DATA/UserLevels: -DFILES="relative path=source;..."
# -DDEST=DATA/UserLevels. Everything there belongs to the player (the game writes each room's
# record into its script), so a file is only written where none is.
foreach(pair IN LISTS FILES)
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} relative)
  math(EXPR from "${at} + 1")
  string(SUBSTRING "${pair}" ${from} -1 source)
  set(target "${DEST}/${relative}")
  if(NOT EXISTS "${target}")
    get_filename_component(dir "${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${source}" "${target}.part")
    file(RENAME "${target}.part" "${target}")
    message(STATUS "DATA/UserLevels/${relative}")
  endif()
endforeach()
