# Runs one fuzz target from its committed corpus alone: what an earlier run found is cleared first,
# so that every run starts from the same inputs and repeats itself. What a run finds stays in FOUND
# for a person to look at until the next run.
#
#   cmake -DFUZZER=<program> -DFOUND=<folder> -DCORPUS=<folder> -DRUNS=<n> -P run-fuzz.cmake
file(REMOVE_RECURSE ${FOUND})
file(MAKE_DIRECTORY ${FOUND})
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -max_len=8192 -timeout=10 ${FOUND}
                        ${CORPUS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} ended with ${result}")
endif()
