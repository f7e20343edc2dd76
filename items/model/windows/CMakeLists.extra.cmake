# The item model windows' dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the item model windows.
add_library(items_model_windows_resources OBJECT ${CMAKE_SOURCE_DIR}/items/model/windows/resources/itemmodel.rc)
target_sources(items_model_windows INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:items_model_windows_resources>>)
