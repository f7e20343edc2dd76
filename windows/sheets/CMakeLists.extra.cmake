# The sheet view's dialog template (the rotation step). Resources inside a static library never reach a
# program, so the compiled resource object is handed to every executable that links the sheet windows.
add_library(windows_sheets_resources OBJECT ${CMAKE_SOURCE_DIR}/windows/sheets/resources/sheets.rc)
target_sources(windows_sheets INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:windows_sheets_resources>>)
