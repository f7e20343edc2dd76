# The layout dialogs' templates, handed to every executable that links the layer (resources inside a
# static library never reach a program).
add_library(layouts_windows_resources OBJECT ${CMAKE_SOURCE_DIR}/layouts/windows/resources/layoutdialogs.rc)
target_sources(layouts_windows INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:layouts_windows_resources>>)

# Each dialog keeps short text and rights helpers of its own: outside the layer's unity files.
file(GLOB layouts_windows_sources ${CMAKE_SOURCE_DIR}/layouts/windows/*.cpp)
set_source_files_properties(${layouts_windows_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
