# qm_precompile(<target> [TESTS])
# Precompiles the standard headers most units use and nlohmann/json (and GoogleTest for test
# programs) for one target with several units. Only standard and library headers:
# our own headers change too often to be worth it, and a change to one must rebuild only its
# users. Does nothing with -DQM_PCH=OFF.
set(QM_PCH_HEADERS
  <algorithm> <array> <chrono> <cstdint> <deque> <functional> <map> <memory> <optional> <set>
  <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp>)

function(qm_precompile target)
  if(NOT QM_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  set(headers ${QM_PCH_HEADERS})
  if(ARG_TESTS)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
