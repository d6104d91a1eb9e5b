# The operating-system checks and the logical memory source under every Windows version Wine
# can present. Wine chooses the version per program (HKCU\Software\Wine\AppDefaults\<exe>),
# so each version runs its own copy of a test executable, and the runs stay parallel-safe.
# QLN_OS_VERSION tells the tests which version to expect.

set(QLN_OS_VERSION_SETTINGS win95 win98 winme nt40 win2k winxp)
# The logical memory source changes at Windows 2000: the 95 family and NT 4 read the memory status.
set(QLN_MEMORY_VERSION_SETTINGS win98 nt40)

# qln_os_version_runs(SUITE FILTER SETTINGS...): SUITE_<setting>.exe for each setting, run
# with only the tests FILTER selects.
function(qln_os_version_runs suite filter)
  if(NOT TARGET ${suite})
    return()
  endif()
  foreach(setting IN LISTS ARGN)
    set(exe ${suite}_${setting}.exe)
    add_custom_command(TARGET ${suite} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${suite}> ${QLN_TEST_DIR}/${exe}
      VERBATIM)
    add_test(NAME ${suite}_${setting}_version
             COMMAND ${CMAKE_BINARY_DIR}/wine-run.sh reg add "HKCU\\Software\\Wine\\AppDefaults\\${exe}"
                     /v Version /d ${setting} /f)
    set_tests_properties(${suite}_${setting}_version PROPERTIES
      FIXTURES_REQUIRED wine FIXTURES_SETUP ${suite}_${setting}_version)
    add_test(NAME ${suite}_${setting}
             COMMAND ${CMAKE_BINARY_DIR}/wine-run.sh ${QLN_TEST_DIR}/${exe} --gtest_filter=${filter})
    set_tests_properties(${suite}_${setting} PROPERTIES
      FIXTURES_REQUIRED "wine;${suite}_${setting}_version"
      ENVIRONMENT QLN_OS_VERSION=${setting}
      TIMEOUT 300)
  endforeach()
  # The suite's own run is Wine's default version.
  set_property(TEST ${suite} APPEND PROPERTY ENVIRONMENT QLN_OS_VERSION=default)
endfunction()

qln_os_version_runs(module_tests "OsVersionSystemTest.*" ${QLN_OS_VERSION_SETTINGS})
qln_os_version_runs(memory_tests "LogicalMemorySystemTest.*" ${QLN_MEMORY_VERSION_SETTINGS})
# The disk figures: the classic query on Windows 95 (build 950), the extended one on 98.
qln_os_version_runs(probes_tests "DiskSpaceSystemTest.*" win95 win98)
