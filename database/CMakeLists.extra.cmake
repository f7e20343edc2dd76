# The database layer's dialog templates, handed to every executable that links the layer (as the framework
# does with its own: resources inside a static library never reach a program).
add_library(database_resources OBJECT ${CMAKE_SOURCE_DIR}/database/resources/database.rc)
# The bitmaps the script names are compiled in: a new picture rebuilds the resources.
set_source_files_properties(${CMAKE_SOURCE_DIR}/database/resources/database.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_SOURCE_DIR}/database/resources/padlock_open.bmp;${CMAKE_SOURCE_DIR}/database/resources/padlock_closed.bmp")
target_sources(database INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:database_resources>>)
target_sources(database_resources PRIVATE ${CMAKE_SOURCE_DIR}/database/resources/reportdialogs.rc)
