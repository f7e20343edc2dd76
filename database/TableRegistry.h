#pragma once
// The process-wide registry of report field prototypes by field id, and the drag state that the layout
// editor windows share (drop targets, the dragged copy, the drag cursors).

#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"

class Cursor;
class DropTarget;
class ReportField;
class ReportFieldBase;

enum : int { DragCursorArrow = 0, DragCursorSameTarget = 1, DragCursorOtherTarget = 2, DragCursorRefused = 3 };

class TableRegistry {
public:
    TableRegistry() = default;
    ~TableRegistry();
    TableRegistry(const TableRegistry&) = delete;
    TableRegistry& operator=(const TableRegistry&) = delete;

    // Deletes every prototype; the first call also loads the drag cursors.
    void reset();
    // The prototype, or null when refused (null, negative id or an id already taken): a refused
    // prototype is deleted.
    ReportField* add(ReportField* prototype);
    ReportField* find(int id) const;
    // A new copy of the prototype (the caller's), or null for an unknown id.
    ReportField* openCopy(int id) const;
    int prototypeCount() const { return prototypes.count(); }
    ReportField* prototypeAt(int index) const { return prototypes.at(index); }

    void addDropTarget(DropTarget* target);
    void removeDropTarget(DropTarget* target);
    void setDragCursor(DropTarget* target, int index);
    // The index of the first registered target under the screen point, or -1; on a hit the point is
    // turned into that target's client coordinates.
    int dropTargetAt(IntPoint& point);
    bool dragMove(IntPoint point);
    // True when the point lay over a drop target.
    bool drop(IntPoint point);
    // A new drag from source: an older drag object is deleted first. Takes the copy.
    void beginDrag(ReportFieldBase* copy, ReportFieldBase* source, DropTarget* from, const IntPoint& start);

    ReportFieldBase* dragObject = nullptr;    // owned
    ReportFieldBase* sourceElement = nullptr; // not owned
    DropTarget* sourceTarget = nullptr;       // not owned
    DropTarget* hoveredTarget = nullptr;      // not owned
    IntPoint startPoint;
    int cursorIndex = 0;

private:
    void loadCursors();

    DynPtrArray<ReportField> prototypes;                 // owning, in registration order
    DynPtrArray<DropTarget> dropTargets{false, 32};       // not owning, in registration order
    Cursor* cursors[4] = {};                             // owned
    int busy = 0;
};

TableRegistry& GetTableRegistry();
