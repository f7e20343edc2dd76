# The cost detail sheet's dialog templates, handed to every executable that links them (resources inside
# a static library never reach a program).
add_library(costing_detail_windows_resources OBJECT ${CMAKE_SOURCE_DIR}/costing/detail/windows/resources/costdetail.rc)
target_sources(costing_detail_windows INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:costing_detail_windows_resources>>)
