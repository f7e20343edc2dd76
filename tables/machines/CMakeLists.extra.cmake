# The machine tables' dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the machine tables (as the framework
# does).
add_library(tables_machines_resources OBJECT ${CMAKE_SOURCE_DIR}/tables/machines/resources/machines.rc
    ${CMAKE_SOURCE_DIR}/tables/machines/resources/machinepages.rc)
target_sources(tables_machines INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:tables_machines_resources>>)
