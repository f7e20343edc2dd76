// The canvas's clipboard and the erasing of picks: what copy, paste, cut, erase and the arrays share.

#include "editor/PartCanvas.h"

#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"

namespace {

// The numbers are dictionary entries; the texts found under them name the undo steps that paste
// and erasePicked push.
enum : int { ClipboardPasteUndoText = 1169, ClipboardEraseUndoText = 2429 };

}  // namespace

// Replaces the clipboard with clones of the picks. With nothing picked it returns before the
// clear, so the previous copy survives; when every pick is protected on the current layer, the
// clear has already happened and the clipboard ends empty.
int PartCanvas::copyToClipboard(int completeFirst)
{
    if (pickedItems.count() == 0)
        return 0;
    if (completeFirst)
        completeSpans(0);
    clipboard.deleteAllObjects();
    clipboard.setSize(0);
    // One clipboard island for each run of element picks from the same island.
    Island* run = nullptr;
    Island* runSource = nullptr;
    for (PickedItem* item : pickedItems) {
        if (!item || item->isEmpty() || item->isProtected(currentLayer))
            continue;
        if (item->kind == PickedIsland && item->island()) {
            // A clone goes in, so moving or erasing the picked island later does not reach the
            // clipboard.
            clipboard.insertAt(item->island()->clone());
            // A whole island ends the run. Picks A1, A2, island B, A3 give three clipboard
            // islands: A1 with A2, then B, then A3 alone.
            run = nullptr;
        } else if (PathElement* e = item->kind == PickedElement ? item->element() : nullptr) {
            if (!run || runSource != item->island()) {
                run = newIsland(nullptr);
                runSource = item->island();
                clipboard.insertAt(run);
            }
            addElement(run, e->clone());
        }
    }
    if (editor)
        editor->updateMenus();
    return 0;
}

// Puts a moved clone of each clipboard island on the current layer of the part and leaves the
// clipboard as it was, so the same content can go in again. It pushes no undo step; paste does
// that before calling.
int PartCanvas::insertClipboard(const Point3& offset, int pick)
{
    if (!workingPart)
        return 0;
    if (pick)
        clearPickedItems(0);
    for (Island* island : clipboard) {
        if (!island)
            continue;
        Island* copy = island->clone();
        copy->move(offset);
        copy->setLayer(currentLayer);
        workingPart->appendIsland(copy);
        tellChecker(copy);
        if (pick)
            pickIsland(copy);
    }
    workingPart->invalidate(false, true, false);
    return 0;
}

void PartCanvas::emptyClipboard()
{
    clipboard.deleteAllObjects();
    clipboard.setSize(0);
}

int PartCanvas::paste()
{
    // Null entries go first, because the box loop below uses each island without a test. Counting
    // down keeps the indexes still to visit unchanged by a removal.
    for (int i = clipboard.count() - 1; i >= 0; --i)
        if (!clipboard.at(i))
            clipboard.removeAt(i, false);
    if (clipboard.count() == 0 || !workingPart)
        return 0;
    pushUndo(DictionaryText(ClipboardPasteUndoText), 1);
    clearPickedItems(1);
    Extent box;
    bool boxed = false;
    for (Island* island : clipboard) {
        Extent one;
        island->extents(one, MaskContour);
        if (one.isValid())
            box = boxed ? box.united(one) : one;
        boxed = boxed || one.isValid();
    }
    // The centre of the joint box lands on the pointer: islands spanning x 10 to 30 and 50 to 70
    // have centre 40, so with the pointer at 100 all move by 60.
    const Point3 c = boxed ? Point3((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2)
                                   : Point3(0, 0);
    const Point3 here = snappedPoint();
    insertClipboard(Point3(here.x - c.x, here.y - c.y), 1);
    refresh(1, 1);
    startCommand("move");
    return 0;
}

void PartCanvas::removeEmptyIslands()
{
    if (!workingPart)
        return;
    for (int i = workingPart->islands.count() - 1; i >= 0; --i) {
        Island* island = workingPart->islands.at(i);
        if (!island)
            continue;
        // An island with nothing under MaskNoLeads goes as a whole. One that passes loses its
        // empty paths and stays as long as a path is left.
        if (island->hasElements(MaskNoLeads)) {
            island->purgeEmptyPaths(true);
            if (island->pathCount() > 0)
                continue;
        }
        if (checker)
            checker->unmarkIsland(*island);
        workingPart->islands.removeAt(i, true);
    }
    workingPart->invalidate(false, true, false);
}

int PartCanvas::erasePicked()
{
    if (pickedItems.count() == 0 || !workingPart)
        return 0;
    completeSpans(0);
    resetTransient();
    pushUndo(DictionaryText(ClipboardEraseUndoText), 1);
    for (PickedItem* item : pickedItems) {
        if (!item || item->isEmpty() || item->isProtected(currentLayer))
            continue;
        // The box is taken before the erase, while the pick still has its geometry, and tells the
        // checker afterwards which area to collect again.
        Extent box;
        item->extents(box);
        Island* island = item->island();
        if (island)
            tellChecker(island);
        if (item->kind == PickedIsland && island && checker)
            checker->unmarkIsland(*island);
        item->erase(currentLayer, workingPart);
        if (checker && box.isValid())
            checker->collectIslands(box);
    }
    // The picks go before removeEmptyIslands, which may remove the very islands they point at.
    pickedItems.deleteAllObjects();
    pickedItems.setSize(0);
    removeEmptyIslands();
    refresh(1, 1);
    invalidate();
    return 0;
}
