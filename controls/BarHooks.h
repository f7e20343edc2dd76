#pragma once
// Fills the framework's FrameBarHooks with the controls' tool bars, rebars and floating windows, so that
// frames enable and check their buttons and move them between hosts. Called once at start-up.

void InstallFrameBarHooks();
