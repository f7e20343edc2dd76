#pragma once
// Fills the main frame's window service with the sheet windows it opens (the remnant library); called by
// the programs' start-up.
void InstallFrameSheetWindows();
// The stored classes of the sheet windows, for the start-up's registration.
void RegisterSheetWindowClasses();
