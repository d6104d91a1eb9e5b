# The host SDK on its own: a host program in C compiled with include/ as its only include
# folder and linked with the module's import library alone, run under Wine beside a copy of
# the DLL. Its folder holds no QLNCHECK.EXE: the module would take that for the running host.
add_executable(sdk_host ${CMAKE_CURRENT_SOURCE_DIR}/sdk/sdk_host.c)
set_target_properties(sdk_host PROPERTIES INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/include
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/sdk)
target_compile_options(sdk_host PRIVATE -std=c99 -Wall -Wextra -Wno-unused-parameter -pedantic)
target_link_libraries(sdk_host PRIVATE ${CMAKE_BINARY_DIR}/host/libqlnram.dll.a)
add_dependencies(sdk_host qlnram)
add_custom_command(TARGET sdk_host POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:qlnram> ${CMAKE_BINARY_DIR}/sdk/
  VERBATIM)
# Its whole output, the tree included, against the expected text (code page 932 bytes).
add_test(NAME sdk_host COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tools/compare_output.sh
         ${CMAKE_CURRENT_SOURCE_DIR}/sdk/expected_output.txt ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:sdk_host>)
set_tests_properties(sdk_host PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 120)

# The SDK as a package: installed into a prefix, found by a separate project with
# find_package(qlnram), whose SDK host runs under Wine; and the ZIP, against the list of docs/sdk.md.
if(QLN_PYTHON3)
  add_test(NAME sdk_package COMMAND ${QLN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/sdk/sdk_package.py
           ${CMAKE_BINARY_DIR} ${CMAKE_TOOLCHAIN_FILE})
  set_tests_properties(sdk_package PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600
                       ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endif()
