# The import reads the drawings ezdxf wrote for the reader tests.
set_property(TEST exchange APPEND PROPERTY FIXTURES_REQUIRED exchange_dxf_fixtures)
