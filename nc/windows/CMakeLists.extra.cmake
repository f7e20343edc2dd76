# The NC output windows' dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the NC windows.
add_library(nc_windows_resources OBJECT ${CMAKE_SOURCE_DIR}/nc/windows/resources/nc.rc)
target_sources(nc_windows INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:nc_windows_resources>>)
