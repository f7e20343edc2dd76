# The costing's dialog templates. Resources inside a static library never reach a program, so the compiled
# resource object is handed to every executable that links the costing.
add_library(costing_resources OBJECT ${CMAKE_SOURCE_DIR}/costing/resources/costing.rc)
target_sources(costing INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:costing_resources>>)
