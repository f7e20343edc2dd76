# The layout dialogs' templates, handed to every executable that links the layer (resources inside a
# static library never reach a program).
add_library(layouts_windows_resources OBJECT ${CMAKE_SOURCE_DIR}/layouts/windows/resources/layoutdialogs.rc)
target_sources(layouts_windows INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:layouts_windows_resources>>)
