# Common compile settings and helpers shared by every area.

add_library(vorn_options INTERFACE)
target_compile_options(vorn_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2
  $<$<BOOL:${VORN_WERROR}>:-Werror>)
if(VORN_SANITIZE)
  target_compile_options(vorn_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vorn_options INTERFACE -fsanitize=address,undefined)
endif()

# vorn_library(NAME SOURCES... [LIBS ...])
function(vorn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC vorn_options ${ARG_LIBS})
endfunction()

# vorn_executable(NAME SOURCES... [LIBS ...])
function(vorn_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE vorn_options ${ARG_LIBS})
endfunction()

# vorn_test(NAME SOURCES... [LIBS ...] [LABELS ...] [ENVIRONMENT ...] [FIXTURES ...])
# One GoogleTest executable; every test case becomes a CTest test.
function(vorn_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT;FIXTURES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE vorn_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VORN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VORN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(props "")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_FIXTURES)
    list(APPEND props FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  # One window test at a time on the virtual screen: a test that copies the screen (the boss
  # picture's desktop) would otherwise find another test's game window on it.
  if("xvfb" IN_LIST ARG_FIXTURES)
    list(APPEND props RESOURCE_LOCK xvfb_screen)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# vorn_add_areas(): add every folder below the current one that has a CMakeLists.txt, in name
# order (tests/, tools/, bench/ and fuzz/ hold one folder per area or tool).
function(vorn_add_areas)
  file(GLOB areas LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT areas)
  foreach(area ${areas})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()

# vorn_depend_on_targets_below(TARGET DIR): TARGET depends on every target built in DIR and the
# folders below it (what an EXCLUDE_FROM_ALL folder holds, gathered under one name).
function(vorn_depend_on_targets_below target dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${target} ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    vorn_depend_on_targets_below(${target} ${sub})
  endforeach()
endfunction()

# Command-line options of the game and the tools. g++ 12 reports a false "potential null pointer
# dereference" inside CLI11's inlined string code; every user links vorn_cli and so gets this one
# exception, made here only.
find_package(CLI11 REQUIRED CONFIG)
add_library(vorn_cli INTERFACE)
target_link_libraries(vorn_cli INTERFACE CLI11::CLI11)
target_compile_options(vorn_cli INTERFACE -Wno-null-dereference)
