#pragma once
// The frame opens the NC program window through its window service; the program's start-up fills the entry.
void InstallFrameNcProgramWindow();
