# What one library of a layer can include, tried with the compiler itself:
#   cmake -DCXX=c++ -DNAME=target -DSEES=a|b -DPROBES=folder=header|... -DDIRS=d1|d2
#         -DSCRATCH=file.cpp -P check_include_roots.cmake
# For every layer folder, one of its headers must be found through the target's include
# directories exactly when the target's layer may see that folder.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" SEES "${SEES}")
string(REPLACE "|" ";" PROBES "${PROBES}")
string(REPLACE "|" ";" DIRS "${DIRS}")
set(source "// ${NAME}: which folders its include directories reach.\n")
foreach(probe ${PROBES})
  string(REPLACE "=" ";" pair "${probe}")
  list(GET pair 0 folder)
  list(GET pair 1 header)
  if(folder IN_LIST SEES)
    string(APPEND source "#if !__has_include(\"${header}\")\n#error ${NAME} should see ${folder}/\n#endif\n")
  else()
    string(APPEND source "#if __has_include(\"${header}\")\n#error ${NAME} must not see ${folder}/\n#endif\n")
  endif()
endforeach()
file(WRITE ${SCRATCH} "${source}")
set(flags "")
foreach(dir ${DIRS})
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${SCRATCH}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME} reaches the wrong folders:\n${errors}")
endif()
