# The cost table editors' dialog templates, handed to every executable that links them (resources inside a
# static library never reach a program).
add_library(costing_tables_resources OBJECT ${CMAKE_SOURCE_DIR}/costing/tables/resources/costtables.rc)
target_sources(costing_tables INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:costing_tables_resources>>)
