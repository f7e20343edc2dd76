# The field classes of the catalogue live in fields/; they belong to this library.
file(GLOB report_field_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/reports/fields/*.cpp)
target_sources(reports PRIVATE ${report_field_sources})
# The property pages of the fields' elements live in pages/; their dialog templates reach every program
# that links the reports (resources inside a static library never reach a program).
file(GLOB report_page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/reports/pages/*.cpp)
target_sources(reports PRIVATE ${report_page_sources})
add_library(reports_resources OBJECT ${CMAKE_SOURCE_DIR}/reports/resources/reports.rc)
target_sources(reports INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:reports_resources>>)
# The report template editors and their files live in templates/.
file(GLOB report_template_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/reports/templates/*.cpp)
target_sources(reports PRIVATE ${report_template_sources})
