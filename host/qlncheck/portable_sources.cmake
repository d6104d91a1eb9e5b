# portable_sources.cmake - the units of the stand-in host that build natively too (preset
# native): JSON and HTML texts, and the check-up page's content and drawing.
set(QLN_HOST_PORTABLE_SOURCES
    ${CMAKE_SOURCE_DIR}/host/qlncheck/json_text.cpp
    ${CMAKE_SOURCE_DIR}/host/qlncheck/html_text.cpp
    ${CMAKE_SOURCE_DIR}/host/qlncheck/page_items.cpp
    ${CMAKE_SOURCE_DIR}/host/qlncheck/page_slot_map.cpp
    ${CMAKE_SOURCE_DIR}/host/qlncheck/page_memory_bar.cpp
    ${CMAKE_SOURCE_DIR}/host/qlncheck/page_html.cpp)
