# The nesting windows' dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the nesting windows.
add_library(nesting_windows_resources OBJECT ${CMAKE_SOURCE_DIR}/nesting/windows/resources/nesting.rc)
target_sources(nesting_windows INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:nesting_windows_resources>>)
