# The item model's dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the item model (as the framework does).
add_library(items_model_resources OBJECT ${CMAKE_SOURCE_DIR}/items/model/resources/itemmodel.rc)
target_sources(items_model INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:items_model_resources>>)
