#pragma once
// The job windows the main frame opens through its window service (frame/FrameWindows.h): the job window.

void InstallFrameJobWindows();
