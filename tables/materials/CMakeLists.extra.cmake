# The material tables' dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the material tables (as the component
# tables do).
add_library(tables_materials_resources OBJECT ${CMAKE_SOURCE_DIR}/tables/materials/resources/materials.rc)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tables/materials/resources/materials.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_SOURCE_DIR}/tables/materials/resources/addrow.bmp")
target_sources(tables_materials INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:tables_materials_resources>>)
