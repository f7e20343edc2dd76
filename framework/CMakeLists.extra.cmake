# The framework reaches the common controls and COM directly.
target_link_libraries(framework PUBLIC comctl32 ole32 uuid)
