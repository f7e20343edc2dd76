# The process dialogs' templates. Resources inside a static library never reach a program, so the compiled
# resource object is handed to every executable that links the processes.
add_library(exchange_processes_resources OBJECT ${CMAKE_SOURCE_DIR}/exchange/processes/resources/processes.rc)
target_sources(exchange_processes INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:exchange_processes_resources>>)
