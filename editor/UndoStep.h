#pragma once
// The part editor's undo history: each step holds what one action changed, either as a copy of the part
// before it or as a reference to the edited item's stored version of the part, with the numbers of the job
// parts it concerns. A step made while an older step of the same part exists becomes that step's child, so
// undoing the older one first deals with everything built on it. Window-free: the canvas adds the editor's
// context (which part is shown, the questions, the reload).

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

class JobItem;
class Part;
class PartRef;

class UndoStep {
public:
    // Registers itself among the parent's children.
    UndoStep(const char* text, UndoStep* parent, int32_t value);
    // Deletes the snapshot and the part texts; leaves the parent and the children alone.
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    void detachFromParent();
    void orphanChildren();
    // Gives the snapshot up (its new owner took it).
    Part* releaseSnapshot();
    void addPartText(const char* text);
    // Compared ignoring case.
    bool hasPartText(const char* text) const;
    // The elements of every path of every island of the snapshot.
    int elementCount() const;

    String actionText;                  // what the step undoes, shown in the undo menu item
    int32_t value;                      // the drafting state when the step was taken
    PartRef* jobEntry = nullptr;        // not owned: the edited item's stored version; or none
    Part* snapshot = nullptr;           // owned: the part before the action; or none
    DynPtrArray<String> partTexts;      // owned: the number texts of the job parts covered
    UndoStep* parent = nullptr;         // not owned
    DynPtrArray<UndoStep> children{false};
};

class UndoHistory {
public:
    UndoHistory() = default;
    ~UndoHistory() { clear(); }
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // The step's text: leading blanks and tabs dropped, one blank put in front.
    static String stepText(const char* text);
    // While the history holds more than the levels' steps less the room wanted for new ones, or more than a
    // thousand elements per level, the oldest step goes (its children lose their parent). Stored versions
    // it named stay with the item: the part's way back to what was saved keeps them.
    void prune(int levels, int room);
    void append(UndoStep* step);
    // The newest step whose part texts hold the number text.
    UndoStep* latestFor(const char* numberText) const;
    // Takes the step out of the history and out of its parent's children, and deletes it.
    void remove(UndoStep* step);
    // Every child step of the step, depth first and newest first, goes; a child that names a stored
    // version has that version rolled back in the item first.
    void dropDependents(UndoStep* step, JobItem* item);
    void clear();
    int count() const { return steps.count(); }
    UndoStep* at(int index) const { return steps.at(index); }

    DynPtrArray<UndoStep> steps;        // owned, oldest first
    int undoElementCount = 0;           // the sum of the steps' element counts
};
