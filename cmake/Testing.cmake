# GoogleTest and the registering of test programs, for the build machine and
# for a cross build run through CMAKE_CROSSCOMPILING_EMULATOR (qemu, wine).
include(GoogleTest)
enable_testing()

if(CMAKE_CROSSCOMPILING)
  # Debian's GoogleTest libraries are built for this machine only: build it
  # from the sources that libgtest-dev installs, for the target.
  set(MUELLER_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for cross builds")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MUELLER_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# Registers the GoogleTest program `target` with CTest, its tests under the
# LABELS given. On this machine each test case is a CTest test of its own.
# Under an emulator every start costs a fraction of a second or more, so
# there the program runs once, all its cases together; a failure names the
# failing cases in the output. A parameterised case keeps the name its
# suite gives it (tests/support/case_names.h) rather than its parameter as
# GoogleTest prints it, which for a struct is a dump of its bytes.
function(mueller_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS")
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    if(arg_LABELS)
      set_tests_properties(${target} PROPERTIES LABELS "${arg_LABELS}")
    endif()
  elseif(arg_LABELS)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS "${arg_LABELS}")
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()
