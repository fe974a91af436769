# Runs one console script headless in a fresh data folder; the script's own `expect` lines decide.
# A first line "# args: ..." gives the script options of its own, such as --platform android.
string(RANDOM LENGTH 12 suffix)
set(data_dir "${CMAKE_CURRENT_BINARY_DIR}/script-data-${suffix}")
file(REMOVE_RECURSE "${data_dir}")
file(STRINGS "${SCRIPT}" first_line LIMIT_COUNT 1)
set(script_args)
if(first_line MATCHES "^# args: (.*)$")
  separate_arguments(script_args UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND "${EXE}" --headless --seed 1 --data-dir "${data_dir}" ${script_args} --exec "${SCRIPT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${data_dir}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} exited ${result}\n${out}\n${err}")
endif()
