# The import dialogs' templates, handed to every executable that links the imports (resources inside a
# static library never reach a program).
add_library(costing_imports_resources OBJECT ${CMAKE_SOURCE_DIR}/costing/imports/resources/imports.rc)
target_sources(costing_imports INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:costing_imports_resources>>)
