# The item windows' resources (icons of the item file list). Resources inside a static library never reach a
# program, so the compiled resource object is handed to every executable that links the item windows.
add_library(windows_items_resources OBJECT ${CMAKE_SOURCE_DIR}/windows/items/resources/itemwindows.rc
    ${CMAKE_SOURCE_DIR}/windows/items/resources/catalogue.rc)
target_sources(windows_items INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:windows_items_resources>>)
# The item sound dialog's multimedia window.
target_link_libraries(windows_items PUBLIC msvfw32 winmm)
