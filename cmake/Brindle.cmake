# Shared build helpers. Every target of ours gets the same warnings and sanitizer flags.

# Warnings are always on; they fail the build only with BRINDLE_WERROR (the presets and CI), so a
# plain build with another compiler's new warnings still builds.
add_library(brindle_warnings INTERFACE)
target_compile_options(brindle_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(BRINDLE_WERROR)
  target_compile_options(brindle_warnings INTERFACE -Werror)
endif()
# g++ 12 reports overlaps of a memcpy inside libstdc++'s std::string code (char_traits.h) when it
# inlines a concatenation or an insert at -O2 and above: the sizes it names (2^63 bytes) no string
# reaches, a known false positive of that release that later ones no longer report. Off for g++ 12
# only; other compilers keep the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(brindle_warnings INTERFACE -Wno-restrict)
endif()

if(BRINDLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # g++ 12's flow analysis under the sanitizers reports uninitialised reads inside libstdc++ (regex,
  # std::function) that do not exist; the release build keeps the warning as an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(brindle_warnings INTERFACE -Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=address,undefined)
endif()

# brindle_library(<name> DIRS <dir>... [EXCLUDE <regex>] [DEPS <target>...])
# Sources are every .cpp below the given folders of src/ (new files are picked up on the next build).
function(brindle_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A folder whose code is headers only (or not written yet) still exports its includes and deps.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE brindle_warnings)
endfunction()

# brindle_test(<name> DIRS <dir>... [EXCLUDE <regex>] [DEPS <target>...])
# One GoogleTest executable from every .cpp below the given folders of tests/ (but those matching
# EXCLUDE, which another target builds), registered with CTest.
function(brindle_test name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main brindle_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
