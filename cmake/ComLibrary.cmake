# quol_add_com_library(<target> [NAME <file base name>] SOURCES ... [LIBS ...])
#
# Builds a COM-style in-process server: a shared library that exports only its Dll* entry points,
# binds its own symbols locally (so two servers in one process never resolve to each other), resolves
# every import when it is loaded and has DllMain called on load and unload by the platform's entry shim,
# which is linked last.
function(quol_add_com_library target)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/platform/DllEntry.cpp)
  # The entry shim stays an object of its own, linked last.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/DllEntry.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_link_libraries(${target} PRIVATE platform ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined -Wl,-z,now)
  if(ARG_NAME)
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${ARG_NAME})
  endif()
  # Servers built into the product's folder are registered in the build's registry.
  if(CMAKE_LIBRARY_OUTPUT_DIRECTORY STREQUAL QUOL_LIB_DIR)
    set_property(GLOBAL APPEND PROPERTY QUOL_PRODUCT_SERVERS ${target})
  endif()
endfunction()

# quol_add_resource_library(<target> NAME <file name> SOURCES ...)
#
# A resource-only library (a localized resource library): no entry points, only a resource table.
function(quol_add_resource_library target)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE platform)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    PREFIX "" OUTPUT_NAME ${ARG_NAME} SUFFIX "")
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic)
endfunction()

# quol_add_test(<name> SOURCES ... [LIBS ...] [SHARDS <n>]): one GoogleTest executable registered with ctest;
# with SHARDS, as n ctest tests that each run a share of its tests (GoogleTest sharding), for slow programs.
# A sanitized build runs several times slower: its tests get three times as long.
function(quol_add_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS" ${ARGN})
  set(timeout 600)
  if(CMAKE_CXX_FLAGS_RELWITHDEBINFO MATCHES "sanitize=address")
    set(timeout 1800)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE platform platform_exe_module test_support ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  if(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.${shard} COMMAND ${name})
    set_tests_properties(${name}.${shard} PROPERTIES TIMEOUT ${timeout}
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# quol_gl_test(<ctest name> ...): tests that draw with the host globe's OpenGL context. Mesa's llvmpipe draws on
# two threads. (Sanitized, they take the suite's settings from scripts/build, whose allocation stacks by frame
# pointers keep llvmpipe's compiler from waiting for the unwinder's lock for ever.)
function(quol_gl_test)
  foreach(test ${ARGN})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "LP_NUM_THREADS=2")
  endforeach()
endfunction()
