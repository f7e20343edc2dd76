#pragma once
// A part preview that steps through a list of parts (an item's flat parts), each shown as a copy with its
// cut outline; stepping past either end comes round to the other. The item parts preview dialog of the
// item model reaches it through its PartListPreview face, which InstallPartPreviewViews hands over.

#include "items/model/PartPreviewHooks.h"
#include "tables/machines/PartPreviewView.h"

class PartListPreviewView : public PartPreviewView, public PartListPreview {
public:
    // The parts stay the caller's (the list is copied); the job item (may be null) is not owned either.
    PartListPreviewView(Window* parent, LayoutRule* rule, const DynPtrArray<Part>& parts, const JobItem* jobItem,
                        int start, bool sheetFitting, unsigned exStyle = 0);
    ~PartListPreviewView() override;

    // A copy of the part at the position; nothing for a position outside the list. 1 when shown.
    int showPartAt(int position, bool keepBox);
    void showNext() override;
    void showPrevious() override;
    int currentIndex() const override { return position; }
    DrawingView* view() override { return this; }
    Part* currentPart() const override { return part(); }
    Part* drawnPart() const override { return shownPart(); }
    int partCount() const { return parts.count(); }
    bool fitsOnSheet() const { return sheetFitting; }
    // The sheet and the part on it, as the last sheet fitting left them; empty when it did not fit.
    const DynPtrArray<Part>& fittedOutlines() const { return fitted; }
    // Draws the fitted outlines over the preview, dotted.
    int paint(WindowMessage& m) override;

private:
    DynPtrArray<Part> parts{false};         // not owned
    int position = -1;
    // Asked for the part fitted on a sheet (ThePartPreviewHooks().fitPartOnSheet).
    bool sheetFitting = false;
    DynPtrArray<Part> fitted;               // owned
};

// Fills the item model's PartPreviewHooks::createPartListPreview. Called once at start-up.
void InstallPartPreviewViews();
