# qm_library(<name> DEPS <targets...> [PRIVATE_DEPS <targets...>] [TEST_DEPS <targets...>] [OWN_PCH])
# PRIVATE_DEPS are libraries only the folder's own sources include (their include paths and
# definitions stay out of every library above).
# One library per source folder: every .cpp below the folder except *_test.cpp and those under a
# testing/ folder goes into the library; the *_test.cpp files form one GoogleTest executable,
# <name>_tests. A subfolder with a CMakeLists.txt of its own is another library and is left out.
# Sources under testing/ are test support: they form <name>_testing, which only test programs
# link (this folder's own, and those above it that name it in TEST_DEPS), so no production
# program carries them. OWN_PCH gives the library a precompiled header of its own, for when its
# compile definitions change what the standard headers declare (see cmake/qm_pch.cmake).
function(qm_library name)
  cmake_parse_arguments(ARG "OWN_PCH" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources "")
  set(test_sources "")
  set(testing_sources "")
  file(GLOB_RECURSE sub_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(sub_dirs "")
  foreach(list_file IN LISTS sub_lists)
    get_filename_component(dir ${list_file} DIRECTORY)
    list(APPEND sub_dirs ${dir}/)
  endforeach()
  foreach(src IN LISTS all_sources)
    set(skip FALSE)
    foreach(dir IN LISTS sub_dirs)
      string(FIND "${src}" "${dir}" at)
      if(at EQUAL 0)
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()
    # Matched below the folder only, so a checkout path that holds "testing" changes nothing.
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${src})
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    elseif(rel MATCHES "(^|/)testing/")
      list(APPEND testing_sources ${src})
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()
  if(lib_sources)
    add_library(${name} ${QM_LIBRARY_TYPE} ${lib_sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  if(lib_sources AND ARG_OWN_PCH)
    qm_precompile(${name} OWN)
  elseif(lib_sources)
    qm_precompile(${name})
  endif()
  if(testing_sources)
    add_library(${name}_testing STATIC ${testing_sources})
    # Fixtures defined out of line derive from GoogleTest's classes: compiled with its flags.
    target_link_libraries(${name}_testing PUBLIC ${name} GTest::gtest)
    list(APPEND ARG_TEST_DEPS ${name}_testing)
  endif()
  if(test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE QM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    qm_precompile(${name}_tests TESTS)
    qm_discover_tests(${name}_tests)
  endif()
endfunction()

# qm_discover_tests(<target> [PREFERENCES_ON_DISK])
# Registers a test program's tests with ctest; each runs as its own process beside others, so
# preferences are kept in memory and no two tests share the player's file (PREFERENCES_ON_DISK:
# for programs whose tests give each run its own data folder and read the file back). One variable per
# property: gtest_discover_tests flattens its properties into one list, so a second variable in
# ENVIRONMENT would be read as a property name and silently dropped. AddressSanitizer halts and
# looks for leaks by default; UndefinedBehaviorSanitizer is told to print its stack.
function(qm_discover_tests target)
  cmake_parse_arguments(ARG "PREFERENCES_ON_DISK" "" "" ${ARGN})
  set(preferences "QM_PREFERENCES=memory")
  if(ARG_PREFERENCES_ON_DISK)
    set(preferences "QM_PREFERENCES=")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${preferences}"
               ENVIRONMENT_MODIFICATION "UBSAN_OPTIONS=set:halt_on_error=1:print_stacktrace=1")
endfunction()
