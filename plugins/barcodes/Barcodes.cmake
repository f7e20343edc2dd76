# Our barcode libraries: one DLL for each library file of the barcode type table (barcodes/BarcodeTypes.cpp),
# each the encoders of its family behind one export named as the table's entry. Rows of the table that share
# a file share its DLL. They import system DLLs only, and travel beside TWMAIN (make_database carries them
# into a new installation).
set(BARCODE_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/barcodes)
set(BARCODE_LIBRARY_DIR ${CMAKE_BINARY_DIR}/plugins/barcodes)
add_library(barcode_encoders STATIC ${BARCODE_SOURCE_DIR}/BarcodeEncoder.cpp ${BARCODE_SOURCE_DIR}/BarcodePicture.cpp)
target_compile_options(barcode_encoders PRIVATE ${PROJECT_WARNINGS})
target_include_directories(barcode_encoders PUBLIC ${CMAKE_SOURCE_DIR})

# target:file:entry:family (the family numbers of BarcodeFamily in BarcodeEncoder.h).
set(BARCODE_LIBRARY_ROWS "code39:TALC3932:TALCODE39:0" "upc:TALUPC32:TALUPC:1" "ean:TALEAN32:TALEAN:2"
    "interleaved:TALITF32:TALI2OF5:3" "codabar:TALCBR32:TALCODABAR:4" "code93:TALC9332:TALCODE93:5"
    "code128:TAL12832:TALCODE128:6" "postnet:TALZIP32:TALPOSTNET:7")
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
    target_link_options(barcode_${name} PRIVATE -static-libgcc -static-libstdc++)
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
