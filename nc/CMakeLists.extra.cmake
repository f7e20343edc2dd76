# The NC output's dialog templates. Resources inside a static library never reach a program, so the compiled
# resource object is handed to every executable that links the NC output.
add_library(nc_resources OBJECT ${CMAKE_SOURCE_DIR}/nc/resources/nc.rc)
target_sources(nc INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:nc_resources>>)
