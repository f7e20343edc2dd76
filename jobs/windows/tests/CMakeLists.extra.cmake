# The job windows and the record form on a job item open windows: those tests run by themselves on the display.
add_on_screen_tests(jobs_windows jobs_windows_tests)
