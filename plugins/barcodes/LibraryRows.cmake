# Our barcode libraries, one row each as target:file:entry:family: the target's name, the library file of the
# barcode type table (barcodes/BarcodeTypes.cpp) without ".DLL", its entry name, and the family number of
# BarcodeFamily (plugins/barcodes/BarcodeEncoder.h). Read by the libraries' build and the barcode tests.
set(BARCODE_LIBRARY_ROWS "code39:TALC3932:TALCODE39:0" "upc:TALUPC32:TALUPC:1" "ean:TALEAN32:TALEAN:2"
    "interleaved:TALITF32:TALI2OF5:3" "codabar:TALCBR32:TALCODABAR:4" "code93:TALC9332:TALCODE93:5"
    "code128:TAL12832:TALCODE128:6" "postnet:TALZIP32:TALPOSTNET:7")
