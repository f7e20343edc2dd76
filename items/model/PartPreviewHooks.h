#pragma once
// What the item parts preview reads of layers above the item model: the part-list preview view, which the
// machine tables install (it draws in the shop's colour table), and the names and gauge thicknesses of the
// material table. Each is filled at start-up; tests install fixtures. Without a view nothing is shown,
// without the material look-up the material and thickness texts stay empty.

#include "foundation/DynPtrArray.h"

class DrawingView;
class JobItem;
class LayoutRule;
class Part;
class String;
class Window;

// A preview that steps through a list of parts, seen from the item model.
class PartListPreview {
public:
    virtual ~PartListPreview() = default;
    // The view itself, a child window of the parent it was made for.
    virtual DrawingView* view() = 0;
    // From the last part back to the first, and the other way round.
    virtual void showNext() = 0;
    virtual void showPrevious() = 0;
    // The list position shown; -1 while none is.
    virtual int currentIndex() const = 0;
    // The part shown (the view's copy of the list's part), and the part drawn: its outline as it will be
    // cut, when the view makes one.
    virtual Part* currentPart() const = 0;
    virtual Part* drawnPart() const = 0;
};

struct PartPreviewHooks {
    // A new preview of the parts (not owned; the list is copied) as a child of parent, laid out by the rule
    // (taken over), with the extended style; showing the part at start. The job item (may be null) gives
    // edge labels their reference numbers; sheetFitting asks for the part fitted on a sheet.
    PartListPreview* (*createPartListPreview)(Window* parent, LayoutRule* rule, unsigned exStyle,
                                              const DynPtrArray<Part>& parts, const JobItem* jobItem, int start,
                                              int sheetFitting) = nullptr;
    // The material table's look-up: the name when the material exists, the thickness when its gauge does
    // too (either out may be null); true only for a valid pair.
    bool (*materialLookup)(int material, int gauge, String* name, double* thickness) = nullptr;
    // The part fitted on the first sheet of the job item's material and gauge by the part rotation (turned
    // only a right angle at a time when rotationLocked): the sheet's outline, then the part's outline as it
    // lies on the sheet, each a new part appended to outlines (the caller owns them). 0 when it fits no
    // sheet or the sheet has no size. The jobs fill it at start-up.
    int (*fitPartOnSheet)(const Part& part, const JobItem* jobItem, int rotationLocked,
                          DynPtrArray<Part>& outlines) = nullptr;
};
PartPreviewHooks& ThePartPreviewHooks();
