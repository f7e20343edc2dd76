# The main frame's resources (its menus and icon). Resources inside a static library never reach a program,
# so the compiled resource object is handed to every executable that links the frame.
add_library(frame_resources OBJECT ${CMAKE_SOURCE_DIR}/frame/resources/frame.rc)
target_sources(frame INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:frame_resources>>)
