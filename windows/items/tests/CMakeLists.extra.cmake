# The files the tests keep in the build folder are read by tools we did not write: FOLDERS.INI by Python's
# configparser, position.dat by a Python struct reader.
set_property(TEST windows_items APPEND PROPERTY FIXTURES_SETUP windows_items_outputs)
add_test(NAME windows_items_folders_ini
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/windows/items/tests/check_folder_files.py folders
            ${CMAKE_BINARY_DIR}/windows/items/FOLDERS.INI)
set_tests_properties(windows_items_folders_ini PROPERTIES FIXTURES_REQUIRED windows_items_outputs)
add_test(NAME windows_items_position_dat
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/windows/items/tests/check_folder_files.py layout
            ${CMAKE_BINARY_DIR}/windows/items/position.dat)
set_tests_properties(windows_items_position_dat PROPERTIES FIXTURES_REQUIRED windows_items_outputs)
# The catalogue windows take the display for themselves; they read the built dictionary.
add_on_screen_tests(windows_items windows_items_tests)
if(TARGET windows_items_tests)
    add_dependencies(windows_items_tests dictionary)
endif()
add_test(NAME windows_items_real_double_click
    COMMAND bash ${CMAKE_SOURCE_DIR}/windows/items/tests/real-click.sh $<TARGET_FILE:windows_items_tests>
            ${WINERUN})
set_tests_properties(windows_items_real_double_click PROPERTIES RESOURCE_GROUPS desktops:1
    FIXTURES_REQUIRED windows_items_display TIMEOUT 120 FAIL_REGULAR_EXPRESSION "SKIPPED")
# The 3D view's files: the pictures' sizes and depth by ImageMagick, the model's DXF by ezdxf.
set_property(TEST windows_items_on_screen APPEND PROPERTY FIXTURES_SETUP windows_items_view3d_files)
add_test(NAME windows_items_view3d_files
    COMMAND bash ${CMAKE_SOURCE_DIR}/windows/items/tests/check_view3d_files.sh ${CMAKE_BINARY_DIR}/windows/items)
set_tests_properties(windows_items_view3d_files PROPERTIES FIXTURES_REQUIRED windows_items_view3d_files)
add_test(NAME windows_items_real_typing
    COMMAND bash ${CMAKE_SOURCE_DIR}/windows/items/tests/real-typing.sh $<TARGET_FILE:windows_items_tests>
            ${WINERUN})
set_tests_properties(windows_items_real_typing PROPERTIES RESOURCE_GROUPS desktops:1
    FIXTURES_REQUIRED windows_items_display TIMEOUT 180 FAIL_REGULAR_EXPRESSION "SKIPPED")
# The new catalogue's every file through the job item window, from the installation the build wrote: a
# test of its own beside the other window tests, in a folder of its own for the windows' layout files.
if(TARGET windows_items_tests)
    add_dependencies(windows_items_tests new_installation)
    set_property(TEST windows_items PROPERTY ENVIRONMENT "GTEST_FILTER=-*OnScreen*:*NewCatalogue*:*QDetailTablet*")
    set(NEW_CATALOGUE_RUN ${CMAKE_BINARY_DIR}/windows/items/new-catalogue)
    file(MAKE_DIRECTORY ${NEW_CATALOGUE_RUN})
    add_gtest_program(windows_items_new_catalogue windows_items_tests --gtest_filter=*NewCatalogue*)
    set_tests_properties(windows_items_new_catalogue PROPERTIES WORKING_DIRECTORY ${NEW_CATALOGUE_RUN}
        RESOURCE_GROUPS desktops:1 FIXTURES_REQUIRED windows_items_display TIMEOUT 400)
endif()
# The sheet list's DXF files of each sheet (SheetList tests) pass ezdxf's audit.
add_test(NAME windows_items_sheet_dxf
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/windows/items/tests/check_sheet_dxf.py
            ${CMAKE_BINARY_DIR}/windows/items/sheet-dxf)
set_tests_properties(windows_items_sheet_dxf PROPERTIES FIXTURES_REQUIRED windows_items_outputs)
# The quantities window's tablet template over our wintab32.dll double, copied beside the tests and taken
# only where WINEDLLOVERRIDES asks for it.
if(TARGET windows_items_tests AND TARGET wintab32_double)
    add_dependencies(windows_items_tests wintab32_double)
    add_custom_command(TARGET windows_items_tests POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:wintab32_double>
                $<TARGET_FILE_DIR:windows_items_tests>)
    add_gtest_program(windows_items_tablet windows_items_tests --gtest_filter=*QDetailTablet*)
    set_tests_properties(windows_items_tablet PROPERTIES RESOURCE_GROUPS desktops:1
        FIXTURES_REQUIRED windows_items_display TIMEOUT 300)
    set_property(TEST windows_items_tablet APPEND PROPERTY ENVIRONMENT "WINEDLLOVERRIDES=mscoree,mshtml=\\;wintab32=n")
endif()
