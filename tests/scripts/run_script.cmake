# Runs one console script headless in a fresh data folder; the script's own `expect` lines decide.
string(RANDOM LENGTH 12 suffix)
set(data_dir "${CMAKE_CURRENT_BINARY_DIR}/script-data-${suffix}")
file(REMOVE_RECURSE "${data_dir}")
execute_process(COMMAND "${EXE}" --headless --seed 1 --data-dir "${data_dir}" --exec "${SCRIPT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${data_dir}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} exited ${result}\n${out}\n${err}")
endif()
