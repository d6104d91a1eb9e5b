# Fixtures of the file version routines, made with the toolchain: small libraries whose
# version resources windres compiles, and one without resources. They land in
# fixtures/fileinfo/ of the build folder, where the tests and the PE reader check find them.

set(QLN_FILEINFO_FIXTURES ${CMAKE_BINARY_DIR}/fixtures/fileinfo)
set(QLN_FIXTURE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fileinfo/fixtures)
set(QLN_FILEINFO_FIXTURE_TARGETS)

# qln_fileinfo_fixture(NAME [RC]): NAME.dll from the stub and, when given, the resource script.
function(qln_fileinfo_fixture name)
  add_library(fixture_${name} SHARED ${QLN_FIXTURE_SOURCES}/stub.c ${ARGN})
  set_target_properties(fixture_${name} PROPERTIES OUTPUT_NAME ${name} PREFIX "" SUFFIX ".dll"
                        RUNTIME_OUTPUT_DIRECTORY ${QLN_FILEINFO_FIXTURES}
                        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fixtures/lib)
  # Nothing but the stub: no runtime, no imports.
  target_link_options(fixture_${name} PRIVATE -nostdlib -Wl,--entry,_DllMainCRTStartup@12)
  set(QLN_FILEINFO_FIXTURE_TARGETS ${QLN_FILEINFO_FIXTURE_TARGETS} fixture_${name} PARENT_SCOPE)
endfunction()

qln_fileinfo_fixture(ver_full ${QLN_FIXTURE_SOURCES}/ver_full.rc)
qln_fileinfo_fixture(ver_notrans ${QLN_FIXTURE_SOURCES}/ver_notrans.rc)
qln_fileinfo_fixture(ver_empty ${QLN_FIXTURE_SOURCES}/ver_empty.rc)
qln_fileinfo_fixture(ver_long ${QLN_FIXTURE_SOURCES}/ver_long.rc)
qln_fileinfo_fixture(no_resources)

if(TARGET fileinfo_tests)
  add_dependencies(fileinfo_tests ${QLN_FILEINFO_FIXTURE_TARGETS})
endif()

# The PE reader comparison: every fixture and every file of the prefix's system32, read by the
# file version routines (through the probe) and by pefile. Exit status 77: pefile is missing.
add_executable(fileinfo_probe ${CMAKE_CURRENT_SOURCE_DIR}/fileinfo/fileinfo_probe.cpp)
target_link_libraries(fileinfo_probe PRIVATE qlncheck_lib)
set_target_properties(fileinfo_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QLN_TEST_DIR})
add_dependencies(fileinfo_probe ${QLN_FILEINFO_FIXTURE_TARGETS})
# Debian's python3-pefile lives beside the system's python3, which may not be the first on PATH.
find_program(QLN_PEFILE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT QLN_PEFILE_PYTHON)
  find_program(QLN_PEFILE_PYTHON python3)
endif()
if(QLN_PEFILE_PYTHON)
  add_test(NAME fileinfo_pefile_oracle
           COMMAND ${QLN_PEFILE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/fileinfo/pefile_oracle.py
                   ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:fileinfo_probe> ${QLN_FILEINFO_FIXTURES}
                   ${QLN_WINEPREFIX}/drive_c/windows/system32)
  set_tests_properties(fileinfo_pefile_oracle PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600 SKIP_RETURN_CODE 77
                       ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endif()

# The file tests read the module's debug log lines through the stand-in core library.
if(TARGET fileinfo_tests)
  add_dependencies(fileinfo_tests qlcmcore)
endif()

# The late-bound graphics call on a system without msimg32.dll: a copy of the suite for which
# Wine disables the library (HKCU\Software\Wine\AppDefaults\<exe>\DllOverrides).
if(TARGET fileinfo_tests)
  set(QLN_NO_MSIMG32_EXE fileinfo_tests_nomsimg32.exe)
  add_custom_command(TARGET fileinfo_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:fileinfo_tests> ${QLN_TEST_DIR}/${QLN_NO_MSIMG32_EXE}
    VERBATIM)
  add_test(NAME fileinfo_tests_nomsimg32_setting
           COMMAND ${CMAKE_BINARY_DIR}/wine-run.sh reg add
                   "HKCU\\Software\\Wine\\AppDefaults\\${QLN_NO_MSIMG32_EXE}\\DllOverrides" /v msimg32 /d "" /f)
  set_tests_properties(fileinfo_tests_nomsimg32_setting PROPERTIES
    FIXTURES_REQUIRED wine FIXTURES_SETUP fileinfo_nomsimg32)
  add_test(NAME fileinfo_tests_nomsimg32
           COMMAND ${CMAKE_BINARY_DIR}/wine-run.sh ${QLN_TEST_DIR}/${QLN_NO_MSIMG32_EXE} --gtest_filter=GraphicsCalls.*)
  set_tests_properties(fileinfo_tests_nomsimg32 PROPERTIES
    FIXTURES_REQUIRED "wine;fileinfo_nomsimg32" ENVIRONMENT QLN_MSIMG32=absent TIMEOUT 300)
endif()
