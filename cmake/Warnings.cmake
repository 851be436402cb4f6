# Warnings for our own sources only; JUCE is compiled without them.
add_library(tessivane_warnings INTERFACE)
target_compile_options(tessivane_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers)

# Adds every .cpp of a source folder to a library.
function(tessivane_add_folder_sources target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  target_sources(${target} PRIVATE ${sources})
endfunction()

# Shards for test programs whose cases take long enough to be worth spreading over cores.
set(TESSIVANE_TEST_SHARDS_engine 3)
set(TESSIVANE_TEST_SHARDS_model 2)
set(TESSIVANE_TEST_SHARDS_patchfile 2)
set(TESSIVANE_TEST_SHARDS_modules 4)
set(TESSIVANE_TEST_SHARDS_processor 2)
set(TESSIVANE_TEST_SHARDS_scanworker 2)

# Test programs compile as unity builds: each batch of a folder's files is one translation unit, which
# parses the headers and instantiates the templates they share once. Each test file keeps its helpers in
# a namespace named after the file, so that files of one batch never meet. OFF compiles every file
# alone (the way to check that a file includes what it uses).
option(TESSIVANE_UNITY_TESTS "Compile the test programs as unity builds" ON)
set(TESSIVANE_UNITY_TEST_BATCH 16 CACHE STRING "Test files per translation unit in the unity builds")

# Gives a test program the tests' precompiled header; with the widgets when one of the libraries it
# tests is a component layer's (their headers include the widgets everywhere).
function(tessivane_use_test_pch target)
  set(header Tests)
  foreach(library IN LISTS ARGN)
    if(TARGET ${library})
      get_target_property(library_header ${library} TESSIVANE_PCH_HEADER)
      if(library_header STREQUAL "Components")
        set(header TestComponents)
      endif()
    endif()
  endforeach()
  tessivane_use_pch(${target} ${header})
endfunction()

# One GoogleTest executable per test folder: tests/<folder>/*.cpp. CTest runs each program once (or
# once per shard) rather than once per case, since every process pays the framework's start-up; the
# brief output names each failing case.
function(tessivane_add_test_folder folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} tessivane_test_support GTest::gtest GTest::gmock tessivane_warnings)
  # Test code compiles a third faster at -O1 with line tables only, and the code under test keeps the
  # optimisation of its own library.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  tessivane_use_test_pch(${target} ${ARGN})
  if(TESSIVANE_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESSIVANE_UNITY_TEST_BATCH})
    # g++ takes the files a batch includes for headers and warns of every fixture whose base lives in a
    # file's anonymous namespace; each file alone is its own translation unit, where that is right.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  set(environment "TESSIVANE_FIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  set(shards 1)
  if(DEFINED TESSIVANE_TEST_SHARDS_${folder})
    set(shards ${TESSIVANE_TEST_SHARDS_${folder}})
  endif()
  if(shards EQUAL 1)
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 1200)
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}.${shard} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target}.${shard} PROPERTIES ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}" TIMEOUT 1200)
  endforeach()
endfunction()
