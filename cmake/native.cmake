# native.cmake - the build outside Windows (preset native): the module's portable code with
# the native twins of its Win32 files, the SMBIOS table server and the host's portable units,
# the portable unit tests and the fuzz targets. Compiler and sanitizer flags come from the preset.

option(QLN_FUZZ "Build the libFuzzer targets (clang only)" ON)
if(QLN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "QLN_FUZZ needs clang: the fuzz targets are left out")
  set(QLN_FUZZ OFF)
endif()
if(QLN_FUZZ)
  # Coverage feedback for the fuzzer from every library it drives, apart from the standard
  # library's templates (fuzz/coverage_ignorelist.txt); the fuzzer's own runtime is linked
  # into the fuzz targets only.
  add_compile_options(-fsanitize=fuzzer-no-link
                      -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/coverage_ignorelist.txt)
endif()

# The module's portable files: every folder of the module, without its Win32 and x86 files
# and the DLL's entry point, with the native twins in their place.
include(${CMAKE_SOURCE_DIR}/cmake/module_sources.cmake)
qln_module_sources(QLN_CORE_SOURCES "_(win32|x86)\\.cpp$")

# The version, written once in the project, as the Windows build gives it.
configure_file(${CMAKE_SOURCE_DIR}/cmake/qlnram_version.h.in ${CMAKE_BINARY_DIR}/generated/qlnram_version.h @ONLY)

# The string table, from the resource script to code page 932 bytes in a C++ table.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QLN_STRING_TABLE ${CMAKE_BINARY_DIR}/generated/native_string_table.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/string_table.py
                        ${CMAKE_SOURCE_DIR}/res/qlnram.rc ${CMAKE_SOURCE_DIR}/module/display_text.h
                        ${QLN_STRING_TABLE}
                RESULT_VARIABLE qln_string_table_result)
if(NOT qln_string_table_result EQUAL 0)
  message(FATAL_ERROR "the string table could not be generated from res/qlnram.rc")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/res/qlnram.rc ${CMAKE_SOURCE_DIR}/module/display_text.h
             ${CMAKE_SOURCE_DIR}/cmake/string_table.py)

add_library(qlnram_core STATIC ${QLN_CORE_SOURCES} ${QLN_STRING_TABLE})
target_include_directories(qlnram_core PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)

# Comparison tracing hands the fuzzer the operands of every comparison, so that it can write
# a text a routine matches against (a dump's keyword, a model code, a version key): kept in
# the file information and probe routines, which match such texts. The SMBIOS side (the
# memory readers, items, check-up, framework and module services, the table server and the
# page) compares bytes of records against small numbers that the seeds and the dictionaries
# already give, and there the tracing took a third of the time: ten-minute runs of
# smbios_memory and checkup_page found as much coverage without it, and more. The path macro
# expander is left untraced too: its dictionary holds every macro name and marker, and the
# tracing, on every byte of a template, was three fifths of path_macros' time for no coverage
# (three runs each way reached the same edges, at less than half the executions when traced).
if(QLN_FUZZ)
  set(QLN_UNTRACED_COMPARISONS -fno-sanitize-coverage=trace-cmp)
  set(qln_untraced_sources ${QLN_CORE_SOURCES})
  list(FILTER qln_untraced_sources EXCLUDE REGEX "/(fileinfo|probes)/")
  list(APPEND qln_untraced_sources ${CMAKE_SOURCE_DIR}/fileinfo/path_macros.cpp)
  set_source_files_properties(${qln_untraced_sources} ${QLN_STRING_TABLE} PROPERTIES COMPILE_OPTIONS
                              "${QLN_UNTRACED_COMPARISONS}")
endif()

# The SMBIOS table server the tests and the fuzz targets serve tables from: the stand-in
# host's portable room, as the Windows build defines it.
add_subdirectory(${CMAKE_SOURCE_DIR}/host/smbios ${CMAKE_BINARY_DIR}/host/smbios)
# The stand-in host's portable units: JSON and HTML texts, the check-up page.
include(${CMAKE_SOURCE_DIR}/host/qlncheck/portable_sources.cmake)
add_library(qlncheck_portable STATIC ${QLN_HOST_PORTABLE_SOURCES})
target_link_libraries(qlncheck_portable PUBLIC qlnhost_lib qlnram_core)
if(QLN_FUZZ)
  target_compile_options(qlnhost_lib PRIVATE ${QLN_UNTRACED_COMPARISONS})
  target_compile_options(qlncheck_portable PRIVATE ${QLN_UNTRACED_COMPARISONS})
endif()

include(CTest)
if(BUILD_TESTING)
  include(${CMAKE_SOURCE_DIR}/tests/native_tests.cmake)
endif()
if(QLN_FUZZ)
  add_subdirectory(fuzz)
endif()
