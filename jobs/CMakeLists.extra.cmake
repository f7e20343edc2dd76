# The jobs' resources (the fault glyphs of item thumbnails). Resources inside a static library never reach a
# program, so the compiled resource object is handed to every executable that links the jobs.
add_library(jobs_resources OBJECT ${CMAKE_SOURCE_DIR}/jobs/resources/jobs.rc)
target_sources(jobs INTERFACE $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:jobs_resources>>)
