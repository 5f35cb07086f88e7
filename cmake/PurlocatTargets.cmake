# Warnings as errors for our own code only; third-party headers come in as SYSTEM.
function(purlocat_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror -Wno-missing-field-initializers)
endfunction()

# In a sanitizer build, every executable keeps its loaded modules mapped and
# carries the leak suppressions of cmake/sanitizers, so that windowed runs
# check for leaks too.
function(purlocat_leak_checks target)
  if(TARGET purlocat_leak_checks)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:purlocat_leak_checks>)
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
  endif()
endfunction()

# A library made of every source file in the folder it is declared in.
function(purlocat_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  purlocat_warnings(${name})
endfunction()

# A GoogleTest executable of every test source in a folder (tests/<folder>),
# labelled with its first path part, or for the game's suites with the subsystem:
# tests/engine/core gives test_engine_core, label "engine"; tests/game/level gives
# test_game_level, label "level".
function(purlocat_test_suite folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target_suffix ${folder})
  string(REGEX REPLACE "^game/" "" label ${folder})
  string(REGEX REPLACE "/.*" "" label ${label})
  set(target test_${target_suffix})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} test_support GTest::gtest_main GTest::gmock)
  purlocat_warnings(${target})
  purlocat_leak_checks(${target})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    # A data folder of the build's own: a test that reaches the game-services
    # sign-in or the push folder without installing its own never touches the
    # user's data.
    PROPERTIES LABELS ${label} ENVIRONMENT "PURLOCAT_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content/data"
      ENVIRONMENT_MODIFICATION "PURLOCAT_DATA_DIR=set:${CMAKE_BINARY_DIR}/test-data"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
