# The framework reaches the common controls, COM and the CNG library (password hashes) directly.
target_link_libraries(framework PUBLIC comctl32 ole32 uuid bcrypt)

# The framework's dialog templates and icons. Resources inside a static library never reach a program
# (nothing references them), so the compiled resource object is handed to every executable that links the
# framework, directly or through the layers above it.
add_library(framework_resources OBJECT ${CMAKE_SOURCE_DIR}/framework/resources/framework.rc)
target_sources(framework INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:framework_resources>>)
