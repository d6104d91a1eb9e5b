# The stand-in host QLNCHECK.EXE: its own units (GoogleTest, tests/host/*_test.cpp), and
# end-to-end runs of the real program through bin/qlnhost (python3), among them a comparison
# of the memory tree of each real SMBIOS table with dmidecode's decoding of it, and the
# check-up page laid out by headless chromium, and every JSON view against its schema.

qln_test_suite(host_tests host)
target_link_libraries(host_tests PRIVATE qlncheck_lib)

find_program(QLN_PYTHON3 python3)
if(NOT QLN_PYTHON3)
  message(WARNING "python3 not found: the host's end-to-end tests are left out")
  return()
endif()
foreach(script end_to_end dmidecode_oracle probes_view library_views checkup_view check_up_page json_schemas)
  add_test(NAME host_${script} COMMAND ${QLN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/host/${script}.py)
  # Exit status 77: the real tables, dmidecode or chromium are missing.
  set_tests_properties(host_${script} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600 SKIP_RETURN_CODE 77
                       ENVIRONMENT "QLNHOST_BUILD_DIR=${CMAKE_BINARY_DIR};QLNHOST_NO_BUILD=1;PYTHONDONTWRITEBYTECODE=1")
endforeach()
# The launcher's keep-alive wineserver, on the prefix once no other test uses it.
add_test(NAME host_keep_alive COMMAND ${QLN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/host/keep_alive.py)
set_tests_properties(host_keep_alive PROPERTIES FIXTURES_REQUIRED wine_stopped TIMEOUT 300
                     ENVIRONMENT "QLNHOST_BUILD_DIR=${CMAKE_BINARY_DIR};QLNHOST_NO_BUILD=1;PYTHONDONTWRITEBYTECODE=1")
# The probes view writes the machine model files of c:\orvut\, as the probes' own tests do.
set_tests_properties(host_probes_view PROPERTIES RESOURCE_LOCK orvut)
set_tests_properties(probes_tests PROPERTIES RESOURCE_LOCK orvut)
