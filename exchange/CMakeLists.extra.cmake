# The exchange's dialog templates. Resources inside a static library never reach a program, so the compiled
# resource object is handed to every executable that links the exchange.
add_library(exchange_resources OBJECT ${CMAKE_SOURCE_DIR}/exchange/resources/exchange.rc)
target_sources(exchange INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:exchange_resources>>)
