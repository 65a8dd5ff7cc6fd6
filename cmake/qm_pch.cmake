# qm_precompile(<target> [TESTS] [OWN])
# Precompiles the standard headers most units use (and GoogleTest for test programs). Only
# standard and library headers: our own headers change too often to be worth it, and a change to
# one must rebuild only its users. nlohmann/json is left out: about a quarter of the units include
# it, and loading it from the header costs every other unit more than it saves those. Does nothing
# with -DQM_PCH=OFF.
#
# Every target reuses one of two precompiled headers, built once by the holder targets below:
# one per target made each build compile it about a hundred times (a third of its CPU time) and
# keep 7 GB of them. The holders are compiled with the same options as the targets that reuse
# them (position-independent like the libraries, or not, like the programs); a unit whose options
# differ falls back to the plain headers, which -Winvalid-pch reports; OWN gives such a target a
# header of its own.
set(QM_PCH_HEADERS
  <algorithm> <array> <chrono> <cstdint> <deque> <functional> <map> <memory> <optional> <set>
  <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <any> <atomic> <bitset> <charconv> <cmath> <coroutine> <cstring> <filesystem> <fstream> <mutex>
  <random> <span> <typeindex> <unordered_set>)

if(QM_PCH)
  add_compile_options(-Winvalid-pch -Wno-error=invalid-pch)
  # SDL's flags define it for the units that draw; g++ already selects a later POSIX level, so it
  # changes nothing but the header's validity, and defined everywhere one header serves all.
  add_compile_definitions(_REENTRANT)
  set(stub ${CMAKE_BINARY_DIR}/qm_pch_stub.cpp)
  file(CONFIGURE OUTPUT ${stub} CONTENT "// The holder of a precompiled header.\n")
  # Libraries: position-independent when they are shared.
  add_library(qm_pch_library OBJECT ${stub})
  set_target_properties(qm_pch_library PROPERTIES POSITION_INDEPENDENT_CODE ${QM_SHARED})
  target_precompile_headers(qm_pch_library PRIVATE ${QM_PCH_HEADERS})
  # Programs with GoogleTest.
  add_library(qm_pch_tests OBJECT ${stub})
  set_target_properties(qm_pch_tests PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_link_libraries(qm_pch_tests PRIVATE GTest::gmock GTest::gtest)
  target_precompile_headers(qm_pch_tests PRIVATE ${QM_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  # Programs without it.
  add_library(qm_pch_program OBJECT ${stub})
  set_target_properties(qm_pch_program PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_precompile_headers(qm_pch_program PRIVATE ${QM_PCH_HEADERS})
endif()

function(qm_precompile target)
  if(NOT QM_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "TESTS;OWN" "" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(ARG_OWN)
    target_precompile_headers(${target} PRIVATE ${QM_PCH_HEADERS})
    return()
  elseif(ARG_TESTS)
    set(holder qm_pch_tests)
  elseif(type STREQUAL "EXECUTABLE")
    set(holder qm_pch_program)
  else()
    set(holder qm_pch_library)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()
