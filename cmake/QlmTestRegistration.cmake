# How a GoogleTest program becomes CTest tests; scripts/test-cases.py reads
# what this registers (ctest --show-only=json-v1) to check that every case ran.

# Every process writes its cases' results here, and while its cases run, a
# file that tells a process that ended early (GoogleTest's premature-exit file).
set(QLM_TEST_REPORTS ${CMAKE_BINARY_DIR}/test-reports)
add_test(NAME test-reports COMMAND ${CMAKE_COMMAND} -E make_directory ${QLM_TEST_REPORTS})
set_tests_properties(test-reports PROPERTIES FIXTURES_SETUP QlmTestReports)

# qlm_register_test_program(<program> LABELS <label> ... [SHARDS <n>] [OWN_PROCESS <tag> <filter> ...])
# CTest runs <program> as <n> shards (default 1; 0 where OWN_PROCESS takes every case),
# CTest tests <program>.0 to <program>.<n-1>, each a process that runs its share of the
# cases in shuffled order (GTEST_RANDOM_SEED fixes the order). Each OWN_PROCESS pair runs
# the cases its GoogleTest filter matches in a process of their own, CTest test
# <program>.<tag>, and the shards leave them out.
function(qlm_register_test_program program)
  cmake_parse_arguments(ARG "" "SHARDS" "LABELS;OWN_PROCESS" ${ARGN})
  set(alone)
  set(pairs ${ARG_OWN_PROCESS})
  while(pairs)
    list(POP_FRONT pairs tag filter)
    qlm_register_test_process(${program} ${program}.${tag} "${ARG_LABELS}" --gtest_filter=${filter})
    list(APPEND alone ${filter})
  endwhile()
  set(rest)
  if(alone)
    list(JOIN alone ":" alone)
    set(rest --gtest_filter=-${alone})
  endif()
  if(NOT DEFINED ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(ARG_SHARDS EQUAL 0)
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    qlm_register_test_process(${program} ${program}.${index} "${ARG_LABELS}" ${rest} COST ${ARG_SHARDS}
      ENVIRONMENT GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${index})
  endforeach()
endfunction()

# One CTest test: a process of <program> with its arguments, shuffled, its report written.
# CTest starts the tests of greater COST first: the shards of the programs cut
# in most shards, the longest, so that the short ones fill the cores at the end.
# CTest runs as many processes at once as the run has cores, so each process
# takes one (QLM_TEST_THREADS, read by the platform's thread count in every
# program, the processes a test starts among them): one thread of work and one
# DICOM child, where each would start one per core beside the others.
function(qlm_register_test_process program test labels)
  cmake_parse_arguments(ARG "" "COST" "ENVIRONMENT" ${ARGN})
  if(NOT DEFINED ARG_COST)
    set(ARG_COST 1)
  endif()
  add_test(NAME ${test}
    COMMAND ${program} --gtest_shuffle ${ARG_UNPARSED_ARGUMENTS} --gtest_output=xml:${QLM_TEST_REPORTS}/${test}.xml)
  list(APPEND ARG_ENVIRONMENT TEST_PREMATURE_EXIT_FILE=${QLM_TEST_REPORTS}/${test}.running)
  list(APPEND ARG_ENVIRONMENT QLM_TEST_THREADS=1)
  # REQUIRED_FILES names the program where it was not built: CTest then gives no command.
  set_tests_properties(${test} PROPERTIES LABELS "${labels}" TIMEOUT 300 COST ${ARG_COST} PROCESSORS 1
    FIXTURES_REQUIRED QlmTestReports ENVIRONMENT "${ARG_ENVIRONMENT}" REQUIRED_FILES $<TARGET_FILE:${program}>)
endfunction()
