# Checks on the built binaries themselves: the DLL's export and import tables.
add_test(NAME dll_tables
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_dll_tables.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:qlnram>)

# Tests that run inside a host executable: the program is named QLNCHECK.EXE and exports
# the host's log receivers, so the module's lines reach it as they reach the real host.
file(GLOB QLN_HOSTPROC_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/hostproc/*_test.cpp)
add_executable(host_process_tests ${QLN_HOSTPROC_TESTS} ${QLN_RESOURCES}
               ${CMAKE_SOURCE_DIR}/host/qlncheck/host_exports.cpp ${CMAKE_SOURCE_DIR}/host/standins/log_receiver.cpp)
target_link_libraries(host_process_tests PRIVATE qln_test_support GTest::gtest_main)
set_target_properties(host_process_tests PROPERTIES OUTPUT_NAME QLNCHECK SUFFIX ".EXE"
                      RUNTIME_OUTPUT_DIRECTORY ${QLN_TEST_DIR}/hostproc)
add_dependencies(host_process_tests qlnram log_cases)
add_test(NAME host_process_tests COMMAND host_process_tests)
set_tests_properties(host_process_tests PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)

# The module tests load the built DLL and the log receiver stand-ins.
if(TARGET module_tests)
  add_dependencies(module_tests qlnram log_cases)
endif()

# The layers of the sources, and where Win32 may be reached (no Wine needed); and the check
# itself, failing on copies of the tree with a fault planted in them.
if(QLN_PYTHON3)
  add_test(NAME source_layers COMMAND ${QLN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_layers.py)
  add_test(NAME source_layers_planted COMMAND ${QLN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_layers_test.py)
  set_tests_properties(source_layers_planted PROPERTIES TIMEOUT 300)
endif()
