# sdk_package.cmake - the host SDK as a package. `cmake --install` puts include/qlnram.h, the
# import library (lib/), QLNRAM.DLL (bin/) and a CMake package config (lib/cmake/qlnram/:
# find_package(qlnram) gives the imported target qlnram::qlnram) into a prefix; `cpack -G ZIP`
# packs the same files into qlnram-VERSION-win32.zip. Nothing else of the build installs.
include(CMakePackageConfigHelpers)

set(QLN_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package-config)
configure_file(${CMAKE_SOURCE_DIR}/cmake/qlnram-config.cmake.in ${QLN_PACKAGE_DIR}/qlnram-config.cmake @ONLY)
# A 32-bit DLL: the version file also turns a 64-bit project away.
write_basic_package_version_file(${QLN_PACKAGE_DIR}/qlnram-config-version.cmake VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)

install(TARGETS qlnram RUNTIME DESTINATION bin ARCHIVE DESTINATION lib)
install(FILES ${CMAKE_SOURCE_DIR}/include/qlnram.h DESTINATION include)
install(FILES ${QLN_PACKAGE_DIR}/qlnram-config.cmake ${QLN_PACKAGE_DIR}/qlnram-config-version.cmake
        DESTINATION lib/cmake/qlnram)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME qlnram)
set(CPACK_PACKAGE_VENDOR Orvanta)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "QLNRAM.DLL host SDK: header, import library, DLL, CMake package config")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME qlnram-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
