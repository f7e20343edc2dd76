# The process dialogs on a test desktop of their own; the tests read the dialogs' texts from the built
# dictionary.
add_on_screen_tests(exchange_processes exchange_processes_tests)
if(TARGET exchange_processes_tests)
    add_dependencies(exchange_processes_tests dictionary)
endif()
