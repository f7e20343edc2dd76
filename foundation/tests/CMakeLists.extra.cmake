# The XML that the foundation tests leave behind is judged by a parser we did not write: it must be well
# formed, and the texts must come back exactly as they went in.
find_program(XMLLINT xmllint REQUIRED)
set(FOUNDATION_XML ${CMAKE_BINARY_DIR}/foundation/xml_escapes.xml)
add_test(NAME foundation_xml_wellformed COMMAND ${XMLLINT} --noout ${FOUNDATION_XML})
add_test(NAME foundation_xml_values COMMAND ${XMLLINT} --xpath
    "concat(/Export/Customer/@name,'|',/Export/Customer/Note,'|',/Export/@source,'|',/Export/Customer/@odd_name_,'|end')"
    ${FOUNDATION_XML})
set_tests_properties(foundation_xml_values PROPERTIES PASS_REGULAR_EXPRESSION
    "^Tom & \"Jerry's\" <shop>\\|1 < 2 > 0 & \"q\" 'a'\\|a<b>&\"c\"'d'\\|line\nbreak\\|end")
set_property(TEST foundation APPEND PROPERTY FIXTURES_SETUP foundation_xml)
set_tests_properties(foundation_xml_wellformed foundation_xml_values PROPERTIES FIXTURES_REQUIRED foundation_xml)

# The zip library against tools we did not write. Python and Info-ZIP make archives for the tests to read
# first; the archives the tests make are judged afterwards by unzip -t, zipinfo and Python's zipfile.
find_program(ZIP_TOOL zip REQUIRED)
find_program(UNZIP_TOOL unzip REQUIRED)
set(ZIP_TESTS ${CMAKE_SOURCE_DIR}/foundation/tests/zip)
add_test(NAME foundation_zip_inputs
    COMMAND /usr/bin/python3 ${ZIP_TESTS}/make_inputs.py ${CMAKE_BINARY_DIR}/foundation/zip-inputs)
set_tests_properties(foundation_zip_inputs PROPERTIES FIXTURES_SETUP foundation_zip_inputs)
set_property(TEST foundation APPEND PROPERTY FIXTURES_REQUIRED foundation_zip_inputs)
set_property(TEST foundation APPEND PROPERTY FIXTURES_SETUP foundation_zip)
add_test(NAME foundation_zip_outside_checks
    COMMAND /usr/bin/python3 ${ZIP_TESTS}/check_archives.py ${CMAKE_BINARY_DIR}/foundation/zip)
set_tests_properties(foundation_zip_outside_checks PROPERTIES FIXTURES_REQUIRED foundation_zip)

# An entry over 4 GiB takes minutes and 10 GB of disk, so it stays out of the default run; it skips
# itself unless SLOW_TESTS=1. Run it with: SLOW_TESTS=1 ./test.sh -L slow
add_test(NAME foundation_zip_4gib
    COMMAND bash ${ZIP_TESTS}/big_entry.sh $<TARGET_FILE:foundation_tests> ${CMAKE_BINARY_DIR}/foundation/zip-big
        ${ZIP_TESTS}/check_archives.py)
set_tests_properties(foundation_zip_4gib PROPERTIES LABELS slow SKIP_RETURN_CODE 77 TIMEOUT 3600)
