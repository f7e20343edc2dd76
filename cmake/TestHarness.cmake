# How CTest runs the test programs, and the checks that keep the harness and the layer order honest.

# A GoogleTest program as one CTest test: run through tools/run-test-program, which fails the test unless the
# program exits with 0 and reports every test it lists, so a program that stops half-way never passes.
# Further arguments (a --gtest_filter) go to the program.
function(add_gtest_program test target)
    add_test(NAME ${test}
        COMMAND bash ${CMAKE_SOURCE_DIR}/tools/run-test-program --prefix ${CMAKE_BINARY_DIR}/wineprefix
            $<TARGET_FILE:${target}> ${ARGN})
    set_property(GLOBAL PROPERTY GTEST_PROGRAM_${test} ${target} ${ARGN})
endfunction()

# A long GoogleTest program as several CTest entries that run side by side: the test itself is shard 0
# of `shards`, and <test>_shard<N> the others, through GoogleTest's own sharding. Each shard takes the
# test's properties (fixtures, locks, environment, time-out), so call it once they are all set; the
# harness checks per shard that every test the shard owns reported.
function(shard_gtest_program test shards)
    get_property(program GLOBAL PROPERTY GTEST_PROGRAM_${test})
    if(NOT program)
        message(FATAL_ERROR "shard_gtest_program: ${test} is not a GoogleTest program test")
    endif()
    list(POP_FRONT program target)
    math(EXPR last "${shards} - 1")
    foreach(index RANGE 1 ${last})
        set(shard ${test}_shard${index})
        add_gtest_program(${shard} ${target} ${program})
        foreach(property ENVIRONMENT FIXTURES_SETUP FIXTURES_REQUIRED RESOURCE_LOCK RESOURCE_GROUPS TIMEOUT RUN_SERIAL
                LABELS)
            get_test_property(${test} ${property} value)
            if(value)
                set_property(TEST ${shard} PROPERTY ${property} "${value}")
            endif()
        endforeach()
        set_property(TEST ${shard} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
    endforeach()
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=0)
endfunction()

# The test display has no window manager, and Wine's X11 driver waits for one whenever a managed window is
# hidden: the windows of the programs named (targets) are unmanaged, a Wine setting for each program. The
# tests that show their windows require the fixture. One test, unmanaged_windows, sets them all up at once
# (add_unmanaged_windows_test, after every folder): starting Wine once per program and desktop cost minutes.
function(add_unmanaged_windows fixture)
    set_property(GLOBAL APPEND PROPERTY UNMANAGED_WINDOWS_PROGRAMS ${ARGN})
    set_property(GLOBAL APPEND PROPERTY UNMANAGED_WINDOWS_FIXTURES ${fixture})
endfunction()

function(add_unmanaged_windows_test)
    get_property(programs GLOBAL PROPERTY UNMANAGED_WINDOWS_PROGRAMS)
    get_property(fixtures GLOBAL PROPERTY UNMANAGED_WINDOWS_FIXTURES)
    if(NOT programs)
        return()
    endif()
    list(REMOVE_DUPLICATES programs)
    list(REMOVE_DUPLICATES fixtures)
    set(settings "REGEDIT4\n")
    foreach(program ${programs})
        string(APPEND settings "\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\${program}.exe\\X11 Driver]\n"
            "\"Managed\"=\"N\"\n")
    endforeach()
    set(file ${CMAKE_BINARY_DIR}/unmanaged-windows.reg)
    file(CONFIGURE OUTPUT ${file} CONTENT "${settings}" @ONLY)
    add_test(NAME unmanaged_windows COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-settings --prefix ${CMAKE_BINARY_DIR}/wineprefix
        ${file})
    set_tests_properties(unmanaged_windows PROPERTIES FIXTURES_SETUP "${fixtures}")
endfunction()

# The window tests of a folder's program, named *OnScreen*, as a test of their own: it takes a test desktop
# for itself (keyboard focus and activation are desktop-wide; see tools/desktops.sh) while the folder's other
# tests run beside everything else, the program's windows unmanaged. The new test is <test>_on_screen.
function(add_on_screen_tests test target)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-*OnScreen*")
    add_unmanaged_windows(${test}_display ${target})
    add_gtest_program(${test}_on_screen ${target} --gtest_filter=*OnScreen*)
    set_tests_properties(${test}_on_screen PROPERTIES RESOURCE_GROUPS desktops:1 FIXTURES_REQUIRED ${test}_display
        TIMEOUT 300)
endfunction()

# The runner itself: a program that leaves in the middle of its run with exit code 0 must fail.
add_executable(harness_stops_early ${CMAKE_SOURCE_DIR}/cmake/harness/StopsEarly.cpp)
target_link_libraries(harness_stops_early PRIVATE GTest::gtest_main)
set_target_properties(harness_stops_early PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/harness)
add_gtest_program(harness_stops_early_fails harness_stops_early)
set_tests_properties(harness_stops_early_fails PROPERTIES
    PASS_REGULAR_EXPRESSION "stopped in the middle of its run \\(3 tests listed\\)")
# Sharded, the shard that owns the leaving test fails the same way, and the other one passes with its own
# two tests.
add_gtest_program(harness_stops_early_sharded harness_stops_early)
shard_gtest_program(harness_stops_early_sharded 2)
set_tests_properties(harness_stops_early_sharded PROPERTIES PASS_REGULAR_EXPRESSION "reported all 2 tests it lists")
set_tests_properties(harness_stops_early_sharded_shard1 PROPERTIES
    PASS_REGULAR_EXPRESSION "stopped in the middle of its run \\(1 tests listed\\)")

# Each folder includes headers of its own and of earlier layers only; programs/ and plugins/ may include
# anything; the logic folders keep their windows apart. Checked over the sources on every test run.
string(REPLACE ";" "," LAYER_LIST "${LAYERS}")
string(REPLACE ";" "," LOGIC_LAYER_LIST "${LOGIC_LAYERS}")
add_test(NAME layer_order
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYERS=${LAYER_LIST} -DLOGIC_LAYERS=${LOGIC_LAYER_LIST}
        -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)

# The README says what the system does not do; tools/check-readme fails, naming the line, on a line of that
# section no claim of tools/readme-claims.tsv covers and on a claim whose probe finds what the line calls
# absent, so a change that builds something the section denies removes the line with its claim.
add_test(NAME readme COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check-readme ${CMAKE_SOURCE_DIR}/README.md)
add_test(NAME readme_claims_catch COMMAND bash ${CMAKE_SOURCE_DIR}/tools/tests/readme-claims-catch.sh)

# Cloned Wine prefixes keep the spooler's files apart: one prefix's spooler writing a PPD file in place must
# not truncate the file under a process of another prefix (tools/tests/clone-prefix.sh).
add_test(NAME prefix_clone_spool COMMAND bash ${CMAKE_SOURCE_DIR}/tools/tests/clone-prefix.sh)
