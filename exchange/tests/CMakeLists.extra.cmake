# The import reads the drawings ezdxf wrote for the reader tests.
set_property(TEST exchange APPEND PROPERTY FIXTURES_REQUIRED exchange_dxf_fixtures)
# The process tests read the texts a run logs from the built dictionary.
if(TARGET exchange_tests)
    add_dependencies(exchange_tests dictionary)
endif()
