# The export window's page templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the exports.
add_library(exchange_exports_resources OBJECT ${CMAKE_SOURCE_DIR}/exchange/exports/resources/exports.rc)
target_sources(exchange_exports INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:exchange_exports_resources>>)
