# The drawings ezdxf writes for the reader tests, made afresh before the test program runs.
add_test(NAME exchange_dxf_fixtures
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/exchange/dxf/tests/make_dxf_fixtures.py
        ${CMAKE_BINARY_DIR}/exchange/dxf/fixtures)
set_tests_properties(exchange_dxf_fixtures PROPERTIES FIXTURES_SETUP exchange_dxf_fixtures)
set_property(TEST exchange_dxf APPEND PROPERTY FIXTURES_REQUIRED exchange_dxf_fixtures)
set_property(TEST exchange_dxf APPEND PROPERTY FIXTURES_SETUP exchange_dxf_readings)

# What the reader made of them, held against ezdxf's own reading (blocks exploded by ezdxf, bulges turned into
# arcs by ezdxf, extrusions by its coordinate systems), and the drawing the writer made of one of them
# audited and compared by ezdxf.
add_test(NAME exchange_dxf_ezdxf_readings
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/exchange/dxf/tests/check_dxf_fixtures.py
        ${CMAKE_BINARY_DIR}/exchange/dxf/fixtures)
set_tests_properties(exchange_dxf_ezdxf_readings PROPERTIES FIXTURES_REQUIRED exchange_dxf_readings)
