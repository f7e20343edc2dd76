# The field classes of the catalogue live in fields/; they belong to this library.
file(GLOB report_field_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/reports/fields/*.cpp)
target_sources(reports PRIVATE ${report_field_sources})
