#pragma once
// The records by which job items and their parts keep what items declare: connector and seam references,
// duct splits with their girth pieces, rolled shells (the connector strips), part labels, the insulation
// record and the splitter, damper, silencer, air turn, ancillary, support and stiffener references.

#include "foundation/String.h"

// How lists name a reference at 0-based position n: "label C<n + 1>", or "C<n + 1>" without a label (the
// letter C for connectors, S for seams).
String ReferenceLabel(const String& label, char letter, int position);

// Registers their classes with the type registry (the stiffening position with the stiffener table) and
// gives the item model the part label it attaches to parts. Part of the start-up.
void RegisterItemAttachments();
