# Runs one fuzz target as a test: cmake -DFUZZER=... -DSCRATCH=... -DARGS=a|b -DCORPORA=d1|d2 -P
# The scratch folder takes the inputs the run finds; it is emptied first, so every run starts from
# the committed corpus and gives the same result.
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" CORPORA "${CORPORA}")
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${FUZZER} ${ARGS} -artifact_prefix=${SCRATCH}/ ${SCRATCH} ${CORPORA}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${SCRATCH}")
endif()
