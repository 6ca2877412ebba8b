# Reads one fixture manifest with the build's own reader and prints what it found:
# cmake -DMANIFESTS=<folder of content/graphics> -DDIR=<fixture folder> -P read_manifest.cmake
cmake_minimum_required(VERSION 3.25)
include(${MANIFESTS}/manifest.cmake)
vorn_read_manifest(${DIR} pic)
foreach(field IN ITEMS INDEX NAME PW PH COUNT GAPS)
  string(REPLACE ";" "," ${field} "${pic_${field}}")
endforeach()
message(STATUS "read: indices=${INDEX} names=${NAME} sizes=${PW}x${PH} counts=${COUNT} "
               "holes=${GAPS}")
