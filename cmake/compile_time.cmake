# Full builds (CI compiles everything two or three times): each target's sources compile in batches
# of a few files, and the heavy library headers (json, the standard library, gtest, benchmark) are
# parsed once into precompiled headers that every target of the same kind reuses.
# Switch both off to check that each file includes what it uses.
# With gcc 12 a precompiled header lets the standard library's false -Warray-bounds at -O2 through
# (its system-header silence is lost): gcc builds in batches alone.
option(MINDROOMS_UNITY "Compile each target's sources in batches" ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  option(MINDROOMS_PCH "Precompile the common library headers" OFF)
else()
  option(MINDROOMS_PCH "Precompile the common library headers" ON)
endif()
set(MINDROOMS_UNITY_BATCH 8 CACHE STRING "Sources per batch of a batched build")

if(MINDROOMS_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${MINDROOMS_UNITY_BATCH})
  # In a batch every source is an included file, and gcc takes a class of one that uses its own
  # file-local types (a test fixture, a device's state) for a header's.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

set(MINDROOMS_PCH_STD <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view>
  <unordered_map> <utility> <vector>)

# One donor target per kind of header set; the rest reuse its header (all targets share their flags).
function(_mindrooms_pch_donor name)
  set(source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Only builds the precompiled header.\n")
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# Gives every C++ target under `dir` the precompiled header of its kind: tests (gtest), benchmarks,
# or the rest (json and the standard library). Call once all targets exist.
function(mindrooms_precompile_headers dir)
  if(NOT MINDROOMS_PCH)
    return()
  endif()
  if(NOT TARGET mindrooms_pch)
    _mindrooms_pch_donor(mindrooms_pch nlohmann_json::nlohmann_json)
    target_precompile_headers(mindrooms_pch PRIVATE ${MINDROOMS_PCH_STD} <nlohmann/json.hpp>)
    if(TARGET GTest::gtest)
      _mindrooms_pch_donor(mindrooms_pch_tests nlohmann_json::nlohmann_json GTest::gtest)
      target_precompile_headers(mindrooms_pch_tests PRIVATE ${MINDROOMS_PCH_STD} <nlohmann/json.hpp>
                                <gtest/gtest.h>)
    endif()
    if(TARGET benchmark::benchmark)
      _mindrooms_pch_donor(mindrooms_pch_bench nlohmann_json::nlohmann_json benchmark::benchmark)
      target_precompile_headers(mindrooms_pch_bench PRIVATE ${MINDROOMS_PCH_STD} <nlohmann/json.hpp>
                                <benchmark/benchmark.h>)
    endif()
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    mindrooms_precompile_headers(${subdir})
  endforeach()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR target MATCHES "^mindrooms_pch")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    if(NOT sources MATCHES "\\.cpp(;|$)")
      continue()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    set(donor mindrooms_pch)
    if(libs MATCHES "(^|;)(GTest::gtest|GTest::gtest_main|test_main)(;|$)" AND TARGET mindrooms_pch_tests)
      set(donor mindrooms_pch_tests)
    elseif(libs MATCHES "(^|;)benchmark::benchmark(;|$)" AND TARGET mindrooms_pch_bench)
      set(donor mindrooms_pch_bench)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endforeach()
endfunction()
