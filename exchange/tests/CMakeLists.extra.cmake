# The part import dialog on a test desktop of its own: on the shared display another program's window took
# its activation now and then.
add_on_screen_tests(exchange exchange_tests)
# The import reads the drawings ezdxf wrote for the reader tests.
set_property(TEST exchange exchange_on_screen APPEND PROPERTY FIXTURES_REQUIRED exchange_dxf_fixtures)
# The process tests read the texts a run logs from the built dictionary.
if(TARGET exchange_tests)
    add_dependencies(exchange_tests dictionary)
endif()
# Files read through a machine's plug-in: recpost, copied under the names the machines give.
if(TARGET exchange_tests)
    add_dependencies(exchange_tests recpost)
endif()
