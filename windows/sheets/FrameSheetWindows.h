#pragma once
// Fills the main frame's window service with the sheet windows it opens (the sheets window, the remnant library and the NC
// program window); called by the programs' start-up.
void InstallFrameSheetWindows();
// The stored classes of the sheet windows, for the start-up's registration.
void RegisterSheetWindowClasses();
