# Helpers every folder uses to declare its tests, plug-ins, benchmarks and fuzz targets.

# Tests find the installation root and the source tree through suite::InstallRoot() / SourceDir(),
# compiled in and overridable by SUITE_ROOT and SUITE_SOURCE in the environment.

# suite_add_test(<name> SOURCES ... [LIBS ...] [LABEL unit|filing|end-to-end|fuzz] [TIMEOUT seconds]):
# a GoogleTest executable registered with CTest, each of its tests under the label (default unit: one
# module in memory; filing: files and drawings written and read back; end-to-end: cadhost runs) and with
# a timeout (default 120 s), so that a hanging case fails instead of stalling the run. `ctest -L filing`
# runs one kind.
function(suite_add_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(NOT T_LABEL MATCHES "^(unit|filing|end-to-end|fuzz)$")
    message(FATAL_ERROR "suite_add_test(${name}): unknown label ${T_LABEL}")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock suite_test_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SUITE_ROOT=${SUITE_ROOT}" LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
endfunction()

# suite_add_cadhost_test(<plugin> SOURCES ... [LIBS ...] [DEPENDS ...] [TIMEOUT seconds]), called from
# <plugin>/test/CMakeLists.txt: the plug-in's end-to-end tests, <plugin>_cadhost_test, from the sources in
# <plugin>/test/cadhost/ (named relative to it), labelled end-to-end and built after cadhost, the installed
# Sys folder and the DEPENDS targets (the plug-ins and data the runs load). <PLUGIN>_CADHOST_DIR names the
# folder, for the scripts and fixtures kept beside the tests.
function(suite_add_cadhost_test plugin)
  cmake_parse_arguments(C "" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  set(sources)
  foreach(source ${C_SOURCES})
    list(APPEND sources cadhost/${source})
  endforeach()
  set(timeout)
  if(C_TIMEOUT)
    set(timeout TIMEOUT ${C_TIMEOUT})
  endif()
  suite_add_test(${plugin}_cadhost_test SOURCES ${sources} LIBS host ${C_LIBS} LABEL end-to-end ${timeout})
  string(TOUPPER ${plugin} upper)
  target_compile_definitions(${plugin}_cadhost_test PRIVATE ${upper}_CADHOST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/cadhost")
  add_dependencies(${plugin}_cadhost_test cadhost suite_sys ${C_DEPENDS})
endfunction()

# suite_add_plugin(<name> SOURCES ... [LIBS ...]): a plug-in "<name>.arx" in the root's bin folder.
function(suite_add_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${P_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".arx" OUTPUT_NAME ${name}
                                           BUILD_RPATH "$ORIGIN")
  target_link_libraries(${name} PUBLIC host ${P_LIBS})
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
  if(NOT SUITE_FUZZ)  # clang's sanitizer runtime is linked into the executable only, as for host
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# suite_add_bench(<name> SOURCES ... [LIBS ...]): a Google Benchmark executable (built when available).
function(suite_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    return()
  endif()
  if(NOT TARGET suite_bench_main)
    add_library(suite_bench_main STATIC ${PROJECT_SOURCE_DIR}/bench/support/BenchMain.cpp)
    target_link_libraries(suite_bench_main PUBLIC benchmark::benchmark)
  endif()
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} suite_bench_main)
endfunction()

# suite_add_fuzz(<name> SOURCES ... [LIBS ...]): a libFuzzer target (SUITE_FUZZ builds only); its seed
# corpus lives in fuzz/corpus/<name>/.
function(suite_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SUITE_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  if(NOT TARGET suite_fuzz_all)
    add_custom_target(suite_fuzz_all)
  endif()
  add_dependencies(suite_fuzz_all ${name})
  # ctest -L fuzz: every seed once, so a seed that crashes fails the run before any long fuzzing.
  add_test(NAME ${name}_seeds COMMAND ${name} -runs=0 ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(${name}_seeds PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
