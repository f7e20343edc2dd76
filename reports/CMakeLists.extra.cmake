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
# The report template editors and their files live in templates/. The editors themselves edit and print
# list reports, so they are built into the printing layer (layouts/CMakeLists.extra.cmake).
file(GLOB report_template_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/reports/templates/*.cpp)
list(FILTER report_template_sources EXCLUDE REGEX "/ReportTemplateEditor[^/]*\\.cpp$")
target_sources(reports PRIVATE ${report_template_sources})
