# native_tests.cmake - the portable unit tests in the native build, under the sanitizers.
# A test file that reaches Windows (framework/win32.h, the Wine test support, itself or through
# a test header) stays in the Windows build only; of the stand-in host, the table server's tests
# and those of its portable units (JSON and HTML texts, the page) run here.

include(${CMAKE_SOURCE_DIR}/cmake/googletest.cmake)

set(QLN_TEST_DIR ${CMAKE_BINARY_DIR}/tests)

# qln_reaches_windows(FILE RESULT): RESULT is true when FILE, or a header of tests/ it
# includes (at any depth), includes framework/win32.h, a framework/win32/ owner or the Wine
# test support.
function(qln_reaches_windows file result)
  file(STRINGS ${file} includes REGEX "^#include \"(framework/win32|tests/)")
  set(found FALSE)
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(header MATCHES "^framework/win32(\\.h|/)" OR header STREQUAL "tests/support/test_support.h")
      set(found TRUE)
      break()
    endif()
    if(EXISTS ${CMAKE_SOURCE_DIR}/${header})
      qln_reaches_windows(${CMAKE_SOURCE_DIR}/${header} nested)
      if(nested)
        set(found TRUE)
        break()
      endif()
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# qln_native_test_suite(NAME FOLDER [PATTERN...]): the portable tests of tests/FOLDER (the files
# matching the patterns, by default *_test.cpp) in one executable.
function(qln_native_test_suite name folder)
  set(patterns ${ARGN})
  if(NOT patterns)
    set(patterns "*_test.cpp")
  endif()
  set(candidates)
  foreach(pattern IN LISTS patterns)
    file(GLOB matching CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/${pattern})
    list(APPEND candidates ${matching})
  endforeach()
  set(sources)
  foreach(source IN LISTS candidates)
    qln_reaches_windows(${source} reaches)
    if(NOT reaches)
      list(APPEND sources ${source})
    endif()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qlncheck_portable qlnhost_lib qlnram_core GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE QLN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QLN_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QLN_TEST_DIR})
  # Readings of the running Windows have no meaning here.
  add_test(NAME ${name} COMMAND ${name} --gtest_filter=-*SystemTest.*)
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

qln_native_test_suite(framework_tests framework)
qln_native_test_suite(items_tests items)
qln_native_test_suite(module_tests module)
qln_native_test_suite(memory_tests memory)
qln_native_test_suite(fileinfo_tests fileinfo)
qln_native_test_suite(probes_tests probes)
qln_native_test_suite(smbios_tests host "smbios_*_test.cpp")
qln_native_test_suite(host_page_tests host "json_text_test.cpp" "html_text_test.cpp" "page_*_test.cpp")
