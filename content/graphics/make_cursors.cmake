# Writes the pointer list with CR LF line ends: cmake -DIN=cursors.txt -DOUT=Cursors.dat -P ...
# Comment lines (starting with '#') of the source are left out; the game reads the rest in order.
file(STRINGS "${IN}" lines)
set(text "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(APPEND text "${line}\r\n")
endforeach()
file(WRITE "${OUT}.part" "${text}")
file(RENAME "${OUT}.part" "${OUT}")
