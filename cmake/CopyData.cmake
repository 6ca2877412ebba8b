# Takes a fresh copy of a DATA folder built by another build (FROM) as this build's DATA (TO), so
# the whole-game tests of a build that makes no DATA (the sanitizer build) run on the same data.
# Without FROM those tests say they are skipped.
if(NOT EXISTS "${FROM}/GRAPHICS/Graphics.vpk")
  message(STATUS "No DATA at ${FROM} (the release build makes it): the whole-game tests of this "
                 "build will be skipped")
  return()
endif()
file(REMOVE_RECURSE "${TO}")
get_filename_component(parent "${TO}" DIRECTORY)
file(MAKE_DIRECTORY "${parent}")
file(COPY "${FROM}/" DESTINATION "${TO}")
