# diction.ary is compiled from the readable text list by our own archive writer, run under Wine. The
# older archive form and the plain-text form are made beside it for the dictionary tests.
add_executable(make_dictionary ${CMAKE_SOURCE_DIR}/foundation/dictionary/MakeDictionary.cpp)
target_compile_options(make_dictionary PRIVATE ${PROJECT_WARNINGS})
target_link_libraries(make_dictionary PRIVATE foundation)

# texts.txt names the languages; each subsystem may keep its texts in a file of its own beside it.
file(GLOB DICTIONARY_MORE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/foundation/dictionary/*.txt)
list(REMOVE_ITEM DICTIONARY_MORE ${CMAKE_SOURCE_DIR}/foundation/dictionary/texts.txt)
list(SORT DICTIONARY_MORE)
set(DICTIONARY_SOURCE ${CMAKE_SOURCE_DIR}/foundation/dictionary/texts.txt ${DICTIONARY_MORE})
set(DICTIONARY_FORMS ${CMAKE_BINARY_DIR}/dictionary)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/diction.ary ${DICTIONARY_FORMS}/diction-type1.ary ${DICTIONARY_FORMS}/diction-text.ary
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DICTIONARY_FORMS}
    COMMAND make_dictionary ${CMAKE_BINARY_DIR}/diction.ary 2 ${DICTIONARY_SOURCE}
    COMMAND make_dictionary ${DICTIONARY_FORMS}/diction-type1.ary 1 ${DICTIONARY_SOURCE}
    COMMAND make_dictionary ${DICTIONARY_FORMS}/diction-text.ary text ${DICTIONARY_SOURCE}
    DEPENDS make_dictionary ${DICTIONARY_SOURCE}
    COMMENT "Compiling diction.ary"
    VERBATIM)
add_custom_target(dictionary ALL
    DEPENDS ${CMAKE_BINARY_DIR}/diction.ary ${DICTIONARY_FORMS}/diction-type1.ary ${DICTIONARY_FORMS}/diction-text.ary)
