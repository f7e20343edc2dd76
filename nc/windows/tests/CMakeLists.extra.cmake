# The windows load the built test plug-ins: the decoiler processors, the question and tool plug-ins.
add_dependencies(nc_windows_tests basepost zovizpost recpost toolpost autopost featurepost recdecoiler)
# The windows' tests that open them run by themselves on the display.
add_on_screen_tests(nc_windows nc_windows_tests)
