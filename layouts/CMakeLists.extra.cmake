# Printer definitions reach the spooler directly.
target_link_libraries(layouts PUBLIC winspool)

# The printing layer's cursors and dialog templates, handed to every executable that links the layer (as
# the framework does with its own: resources inside a static library never reach a program).
add_library(layouts_resources OBJECT ${CMAKE_SOURCE_DIR}/layouts/resources/layouts.rc)
target_sources(layouts INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:layouts_resources>>)

# The report template editors keep short helper names of their own: outside the layer's unity files.
set_source_files_properties(${CMAKE_SOURCE_DIR}/layouts/ReportTemplateEditor.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The layout editors and the page frame dialog keep short drawing and text helpers of their own.
set_source_files_properties(${CMAKE_SOURCE_DIR}/layouts/LayoutEditorWindow.cpp ${CMAKE_SOURCE_DIR}/layouts/PageFrameDialog.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
