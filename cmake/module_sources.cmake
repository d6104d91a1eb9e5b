# module_sources.cmake - qln_module_sources(OUT EXCLUDE_REGEX): every .cpp of the module's
# folders, less those whose path matches EXCLUDE_REGEX (the other platform's files).
set(QLN_MODULE_DIRS framework framework/win32 module module/dll items memory probes fileinfo fileinfo/text)
function(qln_module_sources out exclude_regex)
  set(sources)
  foreach(dir IN LISTS QLN_MODULE_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "${exclude_regex}")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
