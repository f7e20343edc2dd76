# The further tables' dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the further tables.
add_library(tables_further_resources OBJECT ${CMAKE_SOURCE_DIR}/tables/further/resources/further.rc)
target_sources(tables_further INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:tables_further_resources>>)
