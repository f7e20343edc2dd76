# The part editor's menu bars reach every executable that links the editor, as the framework's resources
# do (see framework/CMakeLists.extra.cmake).
add_library(editor_resources OBJECT ${CMAKE_SOURCE_DIR}/editor/resources/editor.rc)
target_sources(editor INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:editor_resources>>)
