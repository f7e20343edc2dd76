#pragma once
// A job part in a part preview (the item properties dialog and the item detail window): its output copy
// at its own angle, the cut outline unless its item is a part item, its rotation limits, and the outline
// of its item's insulation while the take-off settings show insulation outlines.

class JobPart;
class PartPreviewView;
struct PreviewJobPart;

// What the view shows of the part (none: an empty preview record). The caller hands it to the view.
PreviewJobPart JobPartPreview(JobPart* part);
// The part shown in the view; none shows nothing.
void ShowJobPart(PartPreviewView& view, JobPart* part, bool keepBox);
