#pragma once
// The records by which job items and their parts keep what items declare: connector and seam references,
// duct splits with their girth pieces, rolled shells (the connector strips) and part labels.

// Registers their classes with the type registry and gives the item model the part label it attaches to
// parts. Part of the start-up.
void RegisterItemAttachments();
