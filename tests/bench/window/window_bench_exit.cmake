# The window benchmark, one short benchmark on a virtual display: it takes its game down before it
# exits, so it ends with 0 (a game left running into the exit had the sound's mixing thread meet
# the sound library's teardown) and leaves no data folder behind in the temporary folder it is given.
string(RANDOM LENGTH 12 suffix)
set(temp_dir "${CMAKE_CURRENT_BINARY_DIR}/window-bench-temp-${suffix}")
file(REMOVE_RECURSE "${temp_dir}")
file(MAKE_DIRECTORY "${temp_dir}")
execute_process(COMMAND xvfb-run -a -s "-screen 0 1280x720x24"
                        env TMPDIR=${temp_dir} LP_NUM_THREADS=2 ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0
                        "${BENCH}" --benchmark_filter=BM_EmptyWindowFrame --benchmark_min_time=0.01
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB left "${temp_dir}/*")
file(REMOVE_RECURSE "${temp_dir}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the window benchmark exited ${result}\n${out}\n${err}")
endif()
if(left)
  message(FATAL_ERROR "the window benchmark left ${left} behind")
endif()
