# The barcode tests load our libraries, the spy and the library without its entry from the build's plugin
# folder, and check the type table against the rows the libraries are built from.
include(${CMAKE_SOURCE_DIR}/plugins/barcodes/LibraryRows.cmake)
string(REPLACE ";" "\\;" barcode_rows "${BARCODE_LIBRARY_ROWS}")
target_compile_definitions(barcodes_tests PRIVATE "BARCODE_LIBRARY_ROWS=\"${barcode_rows}\"")
add_dependencies(barcodes_tests barcode_libraries)
add_on_screen_tests(barcodes barcodes_tests)

# The records the spy saw (RecordSpy in barcodes_tests), decoded by Python's struct from the layout alone.
add_test(NAME barcodes_record_layout
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/barcodes/tests/decode_records.py
            ${CMAKE_BINARY_DIR}/barcodes/spy/records.bin ${CMAKE_BINARY_DIR}/barcodes/spy/cases.txt)
set_property(TEST barcodes APPEND PROPERTY FIXTURES_SETUP barcode_files)
set_tests_properties(barcodes_record_layout PROPERTIES FIXTURES_REQUIRED barcode_files)
# barcode.brx as written against the golden bytes built from the field order.
add_test(NAME barcodes_golden_cmp
    COMMAND cmp ${CMAKE_BINARY_DIR}/barcodes/golden/barcode.golden ${CMAKE_BINARY_DIR}/barcodes/golden/barcode.written)
set_tests_properties(barcodes_golden_cmp PROPERTIES FIXTURES_REQUIRED barcode_files)
