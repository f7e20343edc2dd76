#pragma once
// Fills the main frame's window service with the part editor: the frame hands it what it knows of an item,
// the editor makes its request of it and opens, or the open editor takes it. Called once at start-up by the
// programs that show the main frame.
struct PartEditorOrder;
class PartEditRequest;

void InstallFramePartEditor();

// The editor's request for what the frame ordered.
PartEditRequest PartEditRequestOf(const PartEditorOrder& order);
