# Warnings for our own sources only; JUCE is compiled without them.
add_library(tessivane_warnings INTERFACE)
target_compile_options(tessivane_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers)

# Adds every .cpp of a source folder to a library.
function(tessivane_add_folder_sources target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  target_sources(${target} PRIVATE ${sources})
endfunction()

# One GoogleTest executable per test folder: tests/<folder>/*.cpp.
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
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TESSIVANE_FIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
endfunction()
