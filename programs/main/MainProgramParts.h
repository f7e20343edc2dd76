#pragma once
// What TWMAIN hands the start-up before it runs, from the folders above the frame: their stored classes, the
// catalogue view, job item window and part editor the frame opens through them, and the transform of a
// sheet's machine origin. The entry point calls it, and so do the test programs that run TWMAIN's start-up
// in their own process, so that they run what the program runs.

void InstallMainProgramParts();
