# What keeps a cold build short: three sets of precompiled headers, each compiled once and reused by every
# target of its kind, and unity batches that compile several sources of a target as one.

# The sets: the standard headers for the window-free layers, the same with the Win32 headers for the window
# layers, and the same with GoogleTest for the test programs. A donor target compiles each set with the
# flags that every target reusing it has (GCC refuses a precompiled header built with other options).
set(PCH_DIR ${CMAKE_SOURCE_DIR}/cmake/pch)
foreach(kind logic window tests)
    add_library(pch_${kind} STATIC ${PCH_DIR}/empty.cpp)
    target_compile_options(pch_${kind} PRIVATE ${PROJECT_WARNINGS})
    target_include_directories(pch_${kind} PRIVATE ${CMAKE_SOURCE_DIR})
    target_precompile_headers(pch_${kind} PRIVATE ${PCH_DIR}/${kind}.h)
endforeach()
target_link_libraries(pch_tests PRIVATE GTest::gmock)
# The test programs' own sources take less optimisation: they are most of what a cold build compiles (GoogleTest's
# macros and fixtures), their work is done in the layers, which keep the full level, and -O1 compiles them in
# about two thirds of the time.
set(TEST_OPTIMISATION -O1)
target_compile_options(pch_tests PRIVATE ${TEST_OPTIMISATION})

# Sources per unity batch: large enough that the headers a batch shares are read once, small enough that two
# cores still have batches to share and that an edit rebuilds little.
set(UNITY_BATCH_SIZE 8)

# speed_up_build(target kind): the target reuses the precompiled set of its kind (logic, window or tests) and
# builds its sources in unity batches; a source marked SKIP_UNITY_BUILD_INCLUSION (with its reason beside
# the mark) is compiled alone.
function(speed_up_build target kind)
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${UNITY_BATCH_SIZE})
    # A batch includes its sources, and GCC takes an included source for a header: a test fixture of a
    # source's own unnamed namespace would be reported as a header's type leaking out.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    if(kind STREQUAL "tests")
        target_compile_options(${target} PRIVATE ${TEST_OPTIMISATION})
    endif()
endfunction()
