# The nesting windows' dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the nesting library.
add_library(nesting_resources OBJECT ${CMAKE_SOURCE_DIR}/nesting/resources/nesting.rc)
target_sources(nesting INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:nesting_resources>>)
