# vorn_module(<target> DIR <folder> [DEPS <targets...>])
# One static library from every .cpp under <folder>; headers are included by their path
# from the repository root ("engine/core/GameObject.h").
function(vorn_module target)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS})
  vorn_warnings(${target})
  vorn_precompiled_headers(${target})
endfunction()

# vorn_tests(<target> DIR <folder> [DEPS <targets...>] [LABEL <label>])
# One GoogleTest executable from every .cpp under tests/<folder>, registered with CTest
# under one label (default "unit"). tests/TestEnvironment.cpp goes into every one, so a
# test binary run by hand gets the same null sound drivers as under CTest.
function(vorn_tests target)
  cmake_parse_arguments(T "" "DIR;LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_link_libraries(${target} PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    VORN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VORN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  vorn_warnings(${target})
  vorn_precompiled_headers(${target} TESTS)
  # CMake 3.25's discovery splits a list-valued property into stray arguments, so the
  # environment comes from TestEnvironment.cpp and each module has one label.
  # Without pretty values a parameterised test is named by its name generator alone, not
  # followed by a print of its parameter's bytes.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${T_LABEL})
endfunction()

function(vorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(VORN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vorn_precompiled_headers(<target> [TESTS])
# The headers nearly every source includes, compiled once: by vorn_core for the libraries and
# by vorn_test_pch (adding GoogleTest) for the tests. GCC takes a precompiled header only where
# every macro it was made with is defined the same way, so the test one is made from an empty
# source with just the definitions every test has; the sanitizer and warning flags are the same
# for all. GCC only: the fuzz build uses clang.
option(VORN_PCH "Precompile the headers every module includes (GCC)" ON)
set(VORN_PCH_HEADERS
  <algorithm> <functional> <memory> <string> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp> <fmt/format.h>
  "${PROJECT_SOURCE_DIR}/engine/core/World.h" "${PROJECT_SOURCE_DIR}/engine/core/Archive.h"
  "${PROJECT_SOURCE_DIR}/engine/core/Log.h")
function(vorn_precompiled_headers target)
  cmake_parse_arguments(P "TESTS" "" "" ${ARGN})
  if(NOT VORN_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  if(target STREQUAL "vorn_core")
    target_precompile_headers(vorn_core PRIVATE ${VORN_PCH_HEADERS})
    return()
  endif()
  # With the header precompiled, GCC 12 inlines the string concatenation in PrefsStore::Open
  # far enough to warn of bounds it cannot reach (its -Warray-bounds false positive).
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "/engine/platform/PrefsStore\\.cpp$")
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  set(owner vorn_core)
  if(P_TESTS)
    set(owner vorn_test_pch)
    if(NOT TARGET vorn_test_pch)
      file(WRITE ${PROJECT_BINARY_DIR}/vorn_test_pch.cpp "")
      add_library(vorn_test_pch OBJECT ${PROJECT_BINARY_DIR}/vorn_test_pch.cpp)
      target_link_libraries(vorn_test_pch PRIVATE vorn_core GTest::gtest GTest::gmock)
      target_compile_definitions(vorn_test_pch PRIVATE
        VORN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VORN_BINARY_DIR="${PROJECT_BINARY_DIR}")
      vorn_warnings(vorn_test_pch)
      target_precompile_headers(vorn_test_pch PRIVATE ${VORN_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

option(VORN_SANITIZE_THREAD "Build with the thread sanitizer" OFF)
if(VORN_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Development checks (engine/core/Assert.h) stop a broken contract at once: on in Debug and the
# sanitizer builds, off in the release builds the game ships and CI tests with -Werror.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR VORN_SANITIZE OR VORN_SANITIZE_THREAD)
  set(vorn_asserts_default ON)
else()
  set(vorn_asserts_default OFF)
endif()
option(VORN_ASSERTS "Stop at a broken contract (stale handles, slots out of range)" ${vorn_asserts_default})
if(VORN_ASSERTS)
  add_compile_definitions(VORN_ASSERTS)
endif()

# vorn_add_subfolders(): every folder below the current one that has a CMakeLists.txt, in name order.
function(vorn_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
