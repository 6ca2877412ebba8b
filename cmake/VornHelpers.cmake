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

# Includes run one way (docs/architecture.md): a folder sees only itself and the folders below
# it. Each layer gets an include root of its own in the build folder, holding links to just
# those folders, so `#include "game/tick.h"` from rules/ finds no file and does not build. Tests,
# benchmarks and fuzz targets keep the whole source folder.
set(VORN_LAYERS platform rooms rules solver game render sound shell tools)
set(VORN_LAYER_SEES_platform platform)
set(VORN_LAYER_SEES_rooms ${VORN_LAYER_SEES_platform} rooms)
set(VORN_LAYER_SEES_rules ${VORN_LAYER_SEES_rooms} rules)
set(VORN_LAYER_SEES_solver ${VORN_LAYER_SEES_rules} solver)
set(VORN_LAYER_SEES_game ${VORN_LAYER_SEES_solver} game)
set(VORN_LAYER_SEES_render ${VORN_LAYER_SEES_game} render)
set(VORN_LAYER_SEES_sound ${VORN_LAYER_SEES_game} sound)
set(VORN_LAYER_SEES_shell ${VORN_LAYER_SEES_game} render sound shell)
set(VORN_LAYER_SEES_tools ${VORN_LAYER_SEES_shell} tools)
foreach(layer ${VORN_LAYERS})
  set(root ${CMAKE_BINARY_DIR}/include-roots/${layer})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(seen ${VORN_LAYER_SEES_${layer}})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${seen} ${root}/${seen} SYMBOLIC)
  endforeach()
endforeach()

# vorn_include_root(TARGET OUT): the include root of the folder being configured: its layer's
# own, or the whole source folder outside the layers (tests, bench, fuzz, content, packaging).
# A target of a layer is listed for the test that checks what each one sees (tests/style/).
function(vorn_include_root target out)
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top "${here}")
  if(top IN_LIST VORN_LAYERS)
    set(${out} ${CMAKE_BINARY_DIR}/include-roots/${top} PARENT_SCOPE)
    set_property(GLOBAL APPEND PROPERTY VORN_LAYERED_TARGETS "${target}=${top}")
  else()
    set(${out} ${PROJECT_SOURCE_DIR} PARENT_SCOPE)
  endif()
endfunction()

# vorn_library(NAME SOURCES... [LIBS ...])
function(vorn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  vorn_include_root(${name} root)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC vorn_options ${ARG_LIBS})
endfunction()

# vorn_executable(NAME SOURCES... [LIBS ...])
function(vorn_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vorn_include_root(${name} root)
  target_include_directories(${name} PRIVATE ${root})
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

# Command-line options of the game and the tools: CLI11, compiled once in vorn_cli
# (platform/cli/).
find_package(CLI11 REQUIRED CONFIG)
