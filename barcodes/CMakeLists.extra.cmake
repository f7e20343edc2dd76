# The settings page's dialog template reaches every program that links the barcode layer (resources inside a
# static library never reach a program).
add_library(barcodes_resources OBJECT ${CMAKE_SOURCE_DIR}/barcodes/resources/barcodes.rc)
target_sources(barcodes INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:barcodes_resources>>)
