# The component tables' dialog templates and pictures. Resources inside a static library never reach a program,
# so the compiled resource object is handed to every executable that links the component tables (as the
# framework does).
add_library(tables_components_resources OBJECT ${CMAKE_SOURCE_DIR}/tables/components/resources/components.rc)
# The bitmaps the script draws are compiled in: a new picture rebuilds the resources.
set(COMPONENT_PICTURES ${CMAKE_SOURCE_DIR}/tables/components/resources)
set_source_files_properties(${COMPONENT_PICTURES}/components.rc PROPERTIES OBJECT_DEPENDS
    "${COMPONENT_PICTURES}/stress_layer1.bmp;${COMPONENT_PICTURES}/stress_layer2.bmp")
target_sources(tables_components INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:tables_components_resources>>)
