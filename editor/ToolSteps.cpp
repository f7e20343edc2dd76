// The action steps of the editor's tools: zoom to a box, the grid spacing and its input mode, the length
// of the picks, the common-line layout, TrueType text and the tool use of picked elements.

#include "editor/EditSteps.h"

#include "controls/StatusBar.h"
#include "database/Units.h"
#include "editor/PartCanvas.h"
#include "editor/PartEditor.h"
#include "editor/PathAssignDialog.h"
#include "editor/TextDialog.h"
#include "foundation/Dictionary.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Takes its on or off from the command's default value for this very step, any value but 0 meaning
// on, and advances at once without waiting for input.
int StartSetRelativeInput(PartCanvas& c, String&)
{
    const double on = c.currentCommand.defaultValue(c.stepIndex);
    c.pushRelativeMode(on != 0);
    c.nextStep(0);
    return 1;
}

// Reads movedStartPoint as a pair of steps, not a position: (10, 20) fixes the grid at 10 by 20,
// while (0, 0) or a huge point hands the spacing back to the automatic rule.
int StartDoGridSpacing(PartCanvas& c, String&)
{
    const Point3 p = c.movedStartPoint;
    if (!IsHugePoint(p) && (p.x != 0 || p.y != 0)) {
        c.gridSpacing = Point3(p.x, p.y, 0);
        c.autoGridSpacing = false;
        c.invalidate();
    } else {
        // The step then follows the zoom.
        c.autoGridSpacing = true;
    }
    c.nextStep(0);
    return 1;
}

int StartDoZoom(PartCanvas& c, String&)
{
    if (c.pickedPoints.size() == 2) {
        const Point3 a = c.pickedPoints[0], b = c.pickedPoints[1];
        // The two picks may be opposite corners in either order: (80, 10) and (20, 50) give the
        // box from (20, 10) to (80, 50).
        const Extent box = Extent::fromBounds(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                              std::max(a.y, b.y));
        if (!c.showBox(box))
            c.DrawingView::showBox(box);
    }
    c.nextStep(0);
    return 1;
}

// Picked items without an element add nothing, so an empty pick shows a length of 0.
int StartShowLength(PartCanvas& c, String&)
{
    double sum = 0;
    for (PickedItem* item : c.pickedItems)
        if (item)
            if (PathElement* e = item->element())
                sum += e->length();
    if (c.editor && c.editor->statusBar)
        c.editor->statusBar->setPaneText(FormatLength(sum).c_str(), 0);
    c.nextStep(0);
    return 1;
}

// Signs and fractions of the typed values are dropped: -3 rows count as 3, and 2.7 as 2. The
// tolerance depends on the units in use, 1.0 for metric and 0.05 otherwise.
int StartDoCommon(PartCanvas& c, String&)
{
    const double gap = std::fabs(c.currentCommand.defaultValue(0));
    const double rows = std::trunc(std::fabs(c.currentCommand.defaultValue(1)));
    const double perRow = std::trunc(std::fabs(c.currentCommand.defaultValue(2)));
    if (c.editor)
        c.editor->beginWait();
    c.pickAll();
    if (c.pickedItems.count() > 0 || c.selection.count() > 0) {
        c.commonGap = gap;
        c.commonTolerance = CurrentUnits().isMetric() ? 1.0 : 0.05;
        // Counts beyond an int are far past the element limit; they stay refused.
        const auto count = [](double n) { return static_cast<int>(std::min(n, 2147483647.0)); };
        // The counts are capped before the cast, because converting a double beyond the range of
        // int is undefined in C++.
        c.buildCommonArray(count(rows), count(perRow));
        c.refresh(1, 1);
    }
    if (c.editor)
        c.editor->endWait();
    c.nextStep(0);
    return 1;
}

// The dialog fills a local part, whose islands then move one by one into the working part. Old
// picks are cleared first, so the new islands end up as the picked items for the steps that
// follow.
int StartDoTrueText(PartCanvas& c, String& prompt)
{
    c.movedStartPoint = Point3(0, 0, 0);
    c.clearPickedItems(0);
    prompt = String();
    Part text;
    {
        // The inner block ends the dialog, and with it the preview part, before the islands are
        // handed on.
        TextDialog dialog(c.editor, &text.islands, &c.textSettings);
        dialog.run(1);
    }
    int added = 0;
    // Cancel takes the outlines back; OK without outlines adds nothing either.
    if (c.workingPart && text.islandCount() > 0) {
        c.pushUndo(DictionaryText(3495), 1);
        if (c.editor)
            c.editor->beginWait();
        text.orderIslands(nullptr);
        while (text.islandCount() > 0) {
            // Taken out without being deleted: the local part gives up the island before the
            // working part receives it. Removing from the front keeps the order made by
            // orderIslands().
            Island* island = text.islands.removeAt(0, false);
            if (!island)
                continue;
            island->setLayer(c.currentLayer);
            c.workingPart->appendIsland(island);
            c.tellChecker(island);
            c.pickIsland(island);
            ++added;
        }
        if (c.editor)
            c.editor->endWait();
        c.refresh(0, 1);
    }
    // Without text the placing steps that follow run without their start.
    c.nextStep(added ? 0 : 1);
    return 1;
}

int StartDoToolUse(PartCanvas& c, String&)
{
    if (c.pickedItems.count() > 0) {
        c.selection.deleteAllObjects();
        c.selection.setSize(0);
        // The selection gets its own copies of the iterators, because it deletes what it holds
        // while the picked items are cleared separately.
        for (PickedItem* item : c.pickedItems)
            if (ElementIterator* it = item ? item->iterator() : nullptr)
                c.selection.insertAt(new ElementIterator(*it));
        PathAssignDialog dialog(&c);
        dialog.run(1);
    }
    c.clearPickedItems(0);
    c.selection.deleteAllObjects();
    c.selection.setSize(0);
    c.invalidate();
    if (c.editor)
        c.editor->toggleDrafting(1, 1);
    c.nextStep(0);
    return 1;
}
