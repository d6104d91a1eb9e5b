# native_host.cmake - the portable part of the stand-in host for the native build: the
# SMBIOS table server (table, services, builder, entry-point decoding).
set(QLN_NATIVE_HOST_SOURCES
    ${CMAKE_SOURCE_DIR}/host/smbios_table.cpp
    ${CMAKE_SOURCE_DIR}/host/smbios_services.cpp
    ${CMAKE_SOURCE_DIR}/host/smbios_builder.cpp
    ${CMAKE_SOURCE_DIR}/host/sample_table.cpp)
add_library(qlnhost_lib STATIC ${QLN_NATIVE_HOST_SOURCES})
target_include_directories(qlnhost_lib PUBLIC ${CMAKE_SOURCE_DIR})
