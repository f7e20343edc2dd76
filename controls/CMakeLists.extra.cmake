# The controls' dialog templates and pictures reach every executable that links the controls, directly or
# through the layers above it, as the framework's do (see framework/CMakeLists.extra.cmake).
add_library(controls_resources OBJECT ${CMAKE_SOURCE_DIR}/controls/resources/controls.rc)
target_sources(controls INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:controls_resources>>)
