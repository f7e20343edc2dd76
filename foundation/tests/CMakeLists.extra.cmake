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
