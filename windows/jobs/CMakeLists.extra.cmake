# The job windows' resources (the job window and the icons of its file list). Resources inside a static library
# never reach a program, so the compiled resource object is handed to every executable that links the job windows.
add_library(windows_jobs_resources OBJECT ${CMAKE_SOURCE_DIR}/windows/jobs/resources/jobwindows.rc)
target_sources(windows_jobs INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:windows_jobs_resources>>)
