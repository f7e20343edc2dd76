# Our barcode libraries: one DLL for each library file of the barcode type table (barcodes/BarcodeTypes.cpp),
# each the encoders of its family behind one export named as the table's entry. Rows of the table that share
# a file share its DLL. They import system DLLs only, and travel beside TWMAIN (make_database carries them
# into a new installation).
set(BARCODE_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/barcodes)
set(BARCODE_LIBRARY_DIR ${CMAKE_BINARY_DIR}/plugins/barcodes)
add_library(barcode_encoders STATIC ${BARCODE_SOURCE_DIR}/BarcodeEncoder.cpp ${BARCODE_SOURCE_DIR}/BarcodePicture.cpp)
target_compile_options(barcode_encoders PRIVATE ${PROJECT_WARNINGS})
target_include_directories(barcode_encoders PUBLIC ${CMAKE_SOURCE_DIR})

include(${BARCODE_SOURCE_DIR}/LibraryRows.cmake)
set(BARCODE_LIBRARIES)
foreach(row ${BARCODE_LIBRARY_ROWS})
    string(REPLACE ":" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 file)
    list(GET row 2 entry)
    list(GET row 3 family)
    set(def ${CMAKE_CURRENT_BINARY_DIR}/barcode_${name}.def)
    file(CONFIGURE OUTPUT ${def} CONTENT "EXPORTS\n    ${entry}=BarcodeEntry\n")
    add_library(barcode_${name} SHARED ${BARCODE_SOURCE_DIR}/BarcodeEntry.cpp ${def})
    target_compile_options(barcode_${name} PRIVATE ${PROJECT_WARNINGS})
    target_compile_definitions(barcode_${name} PRIVATE BARCODE_FAMILY=${family})
    target_link_libraries(barcode_${name} PRIVATE barcode_encoders)
    # No link time in the header: the same sources and compiler give the same bytes on every machine.
    target_link_options(barcode_${name} PRIVATE -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)
    set_target_properties(barcode_${name} PROPERTIES PREFIX "" OUTPUT_NAME ${file} SUFFIX ".DLL"
        RUNTIME_OUTPUT_DIRECTORY ${BARCODE_LIBRARY_DIR} LIBRARY_OUTPUT_DIRECTORY ${BARCODE_LIBRARY_DIR})
    # Beside TWMAIN and make_database in the build, as in an installation.
    add_custom_command(TARGET barcode_${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/programs/main
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:barcode_${name}> ${CMAKE_BINARY_DIR}/programs/main)
    list(APPEND BARCODE_LIBRARIES barcode_${name})
endforeach()
add_custom_target(barcode_libraries DEPENDS ${BARCODE_LIBRARIES})

# The modules of a table of data strings, in the dump form of the outside encoder that checks them.
add_executable(barcode_modules ${BARCODE_SOURCE_DIR}/tools/BarcodeModules.cpp)
target_compile_options(barcode_modules PRIVATE ${PROJECT_WARNINGS})
target_link_libraries(barcode_modules PRIVATE barcode_encoders)
set_target_properties(barcode_modules PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BARCODE_LIBRARY_DIR})

# Test libraries, not shipped: the spy under every library file name (every entry name of the table
# exported by each), and a library under one file name without its entry.
set(BARCODE_SPY_DEF ${CMAKE_CURRENT_BINARY_DIR}/barcode_spy.def)
set(spy_exports "EXPORTS\n")
foreach(row ${BARCODE_LIBRARY_ROWS})
    string(REPLACE ":" ";" row "${row}")
    list(GET row 2 entry)
    string(APPEND spy_exports "    ${entry}=SpyEntry\n")
endforeach()
file(CONFIGURE OUTPUT ${BARCODE_SPY_DEF} CONTENT "${spy_exports}")
foreach(row ${BARCODE_LIBRARY_ROWS})
    string(REPLACE ":" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 file)
    add_library(barcode_spy_${name} SHARED ${BARCODE_SOURCE_DIR}/tests/SpyLibrary.c ${BARCODE_SPY_DEF})
    target_include_directories(barcode_spy_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_options(barcode_spy_${name} PRIVATE -static-libgcc)
    set_target_properties(barcode_spy_${name} PROPERTIES PREFIX "" OUTPUT_NAME ${file} SUFFIX ".DLL"
        RUNTIME_OUTPUT_DIRECTORY ${BARCODE_LIBRARY_DIR}/spy LIBRARY_OUTPUT_DIRECTORY ${BARCODE_LIBRARY_DIR}/spy
        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/barcode_spy)
    add_dependencies(barcode_libraries barcode_spy_${name})
endforeach()
add_library(barcode_no_entry SHARED ${BARCODE_SOURCE_DIR}/tests/NoEntryLibrary.c)
target_link_options(barcode_no_entry PRIVATE -static-libgcc)
set_target_properties(barcode_no_entry PROPERTIES PREFIX "" OUTPUT_NAME TALCBR32 SUFFIX ".DLL"
    RUNTIME_OUTPUT_DIRECTORY ${BARCODE_LIBRARY_DIR}/noentry LIBRARY_OUTPUT_DIRECTORY ${BARCODE_LIBRARY_DIR}/noentry
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/barcode_no_entry)
add_dependencies(barcode_libraries barcode_no_entry)

# Each library exports exactly its entry and imports system DLLs only; the table of the barcode layer and
# the rows above name the same files and entries (barcodes_tests reads the rows).
foreach(row ${BARCODE_LIBRARY_ROWS})
    string(REPLACE ":" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 2 entry)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/barcode_${name}.exports CONTENT "${entry}\n")
    add_test(NAME plugins_barcode_exports_${name}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/common/tests/check-exports.sh
                ${CMAKE_CURRENT_BINARY_DIR}/barcode_${name}.exports $<TARGET_FILE:barcode_${name}>)
endforeach()
add_test(NAME plugins_barcode_abi_header_c
    COMMAND ${CMAKE_C_COMPILER} -std=c11 -Wall -Wextra -Werror -fsyntax-only -x c
            ${CMAKE_CURRENT_SOURCE_DIR}/common/BarcodeAbi.h)

# The encoders against zint's modules, Code 128's against its width and zbarimg's reading.
add_test(NAME plugins_barcode_zint
    COMMAND /usr/bin/python3 ${BARCODE_SOURCE_DIR}/tests/compare_with_zint.py $<TARGET_FILE:barcode_modules> ${WINERUN})
set_tests_properties(plugins_barcode_zint PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

# The decode table: every drawn type at three gains, two ratios and four orientations, drawn by DrawBarcode
# beside our libraries and read back by zbarimg; the bars of the gain's extremes measured.
add_executable(barcode_decode_table ${BARCODE_SOURCE_DIR}/tools/DecodeTable.cpp)
target_compile_options(barcode_decode_table PRIVATE ${PROJECT_WARNINGS})
target_link_libraries(barcode_decode_table PRIVATE barcodes)
set_target_properties(barcode_decode_table PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BARCODE_LIBRARY_DIR})
add_dependencies(barcode_decode_table barcode_libraries)
add_test(NAME plugins_barcode_decode_table
    COMMAND /usr/bin/python3 ${BARCODE_SOURCE_DIR}/tests/decode_table.py $<TARGET_FILE:barcode_decode_table>
            ${CMAKE_BINARY_DIR}/plugins/barcodes/decode ${WINERUN})
set_tests_properties(plugins_barcode_decode_table PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
