# Converts the corpus files of the outside check.
add_executable(transcoda_convert ${CMAKE_CURRENT_SOURCE_DIR}/tests/corpus/ConvertCorpus.cpp)
target_compile_options(transcoda_convert PRIVATE ${PROJECT_WARNINGS})
target_link_libraries(transcoda_convert PRIVATE transcoda_engine)
set_target_properties(transcoda_convert PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

# The conversions of every character of the table, judged by iconv (cmp -l against iconv's pipelines); the
# agreement with OpenCC's own converter is printed beside it.
find_program(OPENCC opencc REQUIRED)
add_test(NAME transcoda_corpus
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/check_corpus.py
            --tables ${TRANSCODA_OPENCC_TEXT} --work ${CMAKE_CURRENT_BINARY_DIR}/corpus
            --converter $<TARGET_FILE:transcoda_convert> -- ${WINERUN})
set_tests_properties(transcoda_corpus PROPERTIES TIMEOUT 300)
