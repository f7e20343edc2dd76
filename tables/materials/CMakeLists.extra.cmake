# The material tables' dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the material tables (as the
# framework does).
add_library(tables_materials_resources OBJECT ${CMAKE_SOURCE_DIR}/tables/materials/resources/materials.rc)
# The bitmaps the script draws are compiled in: a new picture rebuilds the resources.
file(GLOB MATERIAL_PICTURES ${CMAKE_SOURCE_DIR}/tables/materials/resources/*.bmp)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tables/materials/resources/materials.rc PROPERTIES OBJECT_DEPENDS
    "${MATERIAL_PICTURES}")
target_sources(tables_materials INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:tables_materials_resources>>)
