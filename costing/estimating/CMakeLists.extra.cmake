# The estimating survey dialog's template, handed to every executable that links the estimating
# (resources inside a static library never reach a program).
add_library(costing_estimating_resources OBJECT ${CMAKE_SOURCE_DIR}/costing/estimating/resources/estimating.rc)
target_sources(costing_estimating INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:costing_estimating_resources>>)
