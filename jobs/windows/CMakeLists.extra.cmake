# The job windows' dialog templates. Resources inside a static library never reach a program, so the
# compiled resource object is handed to every executable that links the job windows.
add_library(jobs_windows_resources OBJECT ${CMAKE_SOURCE_DIR}/jobs/windows/resources/jobs_windows.rc)
target_sources(jobs_windows INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:jobs_windows_resources>>)
