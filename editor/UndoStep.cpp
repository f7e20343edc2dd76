/*
 * Keeps a list of undo steps, oldest first, and beside it a tree of parent and child links that
 * own nothing. A step's destructor leaves its links alone, so a step is cut from its parent and
 * children before it is deleted, except in clear, where the whole list goes. An element total,
 * raised on append and lowered on removal, lets prune bound the size of the snapshots as well as
 * the number of steps.
 */
#include "editor/UndoStep.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <windows.h>

namespace {

// Elements per undo level that the history may hold in all.
constexpr int UndoElementsPerLevel = 1000;

}  // namespace

UndoStep::UndoStep(const char* text, UndoStep* parent, int32_t value)
    : actionText(text ? text : ""), value(value), parent(parent)
{
    if (parent)
        parent->children.insertAt(this);
}

UndoStep::~UndoStep()
{
    delete snapshot;
    partTexts.deleteAllObjects();
}

void UndoStep::detachFromParent()
{
    if (parent)
        parent->children.removeAt(parent->children.indexOf(this), false);
    parent = nullptr;
}

void UndoStep::orphanChildren()
{
    for (UndoStep* child : children)
        if (child)
            child->parent = nullptr;
    children.setSize(0);
}

// Clearing the pointer keeps the destructor from deleting a part that now belongs to the caller.
Part* UndoStep::releaseSnapshot()
{
    Part* part = snapshot;
    snapshot = nullptr;
    return part;
}

void UndoStep::addPartText(const char* text)
{
    partTexts.insertAt(new String(text ? text : ""));
}

bool UndoStep::hasPartText(const char* text) const
{
    for (String* s : partTexts)
        if (s && lstrcmpiA(s->c_str(), text ? text : "") == 0)
            return true;
    return false;
}

int UndoStep::elementCount() const
{
    if (!snapshot)
        return 0;
    int n = 0;
    for (Island* island : snapshot->islands)
        if (island)
            for (IslandPath* path : island->paths)
                if (path)
                    n += path->count();
    return n;
}

String UndoHistory::stepText(const char* text)
{
    const char* p = text ? text : "";
    while (*p == ' ' || *p == '\t')
        ++p;
    // Steps named by menu texts bring their mnemonics and key names; the undo menu item has its own.
    String out(" ");
    // For example, "&Move\tCtrl+M" becomes " Move" and "A && B" becomes " A & B"; a lone & at the
    // end breaks out before the loop can step past the terminator.
    for (; *p && *p != '\t'; ++p)
        if (*p != '&' || *++p)
            out.appendChar(*p);
        else
            break;
    return out;
}

void UndoHistory::prune(int levels, int room)
{
    // With 20 levels and room for 1, steps go until at most 19 remain and they hold at most 20000
    // elements.
    while (steps.count() > 0 &&
           (steps.count() > levels - room || undoElementCount > levels * UndoElementsPerLevel)) {
        UndoStep* oldest = steps.at(0);
        steps.removeAt(0, false);
        if (!oldest)
            continue;
        undoElementCount -= oldest->elementCount();
        oldest->orphanChildren();
        oldest->detachFromParent();
        delete oldest;
    }
}

void UndoHistory::append(UndoStep* step)
{
    undoElementCount += step->elementCount();
    steps.insertAt(step);
}

UndoStep* UndoHistory::latestFor(const char* numberText) const
{
    for (int i = steps.count() - 1; i >= 0; --i)
        if (UndoStep* step = steps.at(i); step && step->hasPartText(numberText))
            return step;
    return nullptr;
}

void UndoHistory::remove(UndoStep* step)
{
    const int index = steps.indexOf(step);
    if (index < 0)
        return;
    // Taken out without deletion, as the step is still needed for its element count and its links.
    steps.removeAt(index, false);
    undoElementCount -= step->elementCount();
    step->orphanChildren();
    step->detachFromParent();
    delete step;
}

void UndoHistory::dropDependents(UndoStep* step, JobItem* item)
{
    if (!step)
        return;
    // The loop ends because each pass detaches the last child. Recursing first rolls back the
    // versions built on a child before the child's own.
    while (step->children.count() > 0) {
        UndoStep* child = step->children.at(step->children.count() - 1);
        dropDependents(child, item);
        if (child->jobEntry && item) {
            const int refIndex = item->partRefs.indexOf(child->jobEntry);
            if (refIndex >= 0)
                item->restorePart(refIndex);
        }
        child->detachFromParent();
        // remove ignores a step that is not in the list, so such a child is deleted directly.
        if (steps.indexOf(child) >= 0)
            remove(child);
        else
            delete child;
    }
}

void UndoHistory::clear()
{
    for (UndoStep* step : steps)
        if (step)
            step->children.setSize(0);
    steps.deleteAllObjects();
    steps.setSize(0);
    undoElementCount = 0;
}
