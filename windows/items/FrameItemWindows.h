#pragma once
// Fills the main frame's window service with the catalogue view, the job item window and the item folder
// settings of this folder, and tells the tagged-text import where its templates are. Called once at start-up by the programs that show the main frame.
void InstallFrameItemWindows();
