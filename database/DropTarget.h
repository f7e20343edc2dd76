#pragma once
// A window that takes report fields dragged from another (or the same) window: the layout editors, the
// field tree and the remove panel. It joins the table registry's list of drop targets while it lives;
// the registry runs the drag and calls the target under the pointer.

#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"

class ReportFieldBase;
class Window;

class DropTarget {
public:
    // Registers with the table registry; the window is not owned and may be null until it exists.
    explicit DropTarget(Window* window);
    // Unregisters, which ends any drag under way.
    virtual ~DropTarget();
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;

    virtual bool accepts(ReportFieldBase* object, const IntPoint& point);
    // The copy was dropped on the target it came from; the target owns it from here.
    virtual void moveWithin(ReportFieldBase* source, const IntPoint& start, ReportFieldBase* copy, const IntPoint& point);
    // The copy was dropped here from elsewhere; the target owns it from here.
    virtual void drop(ReportFieldBase* copy, const IntPoint& point);
    // The copy taken from this target went to another one.
    virtual void removed(ReportFieldBase* source, const IntPoint& start);

    // The target's client area in screen coordinates; false when it has none.
    virtual bool screenArea(IntRect& out);
    virtual IntPoint toClient(const IntPoint& screenPoint);

    // The first placed field at or after first whose id is id; -1 for a negative id or none.
    int findField(int id, int first) const;
    ReportFieldBase* at(int index) const;
    void clear();
    // Begins a drag of a clone of object from this target at point (client coordinates).
    void startDrag(ReportFieldBase* object, const IntPoint& point);
    // Cursor feedback for the registry's drag object over point; true when accepted.
    bool dragOver(const IntPoint& point);
    // Hands the registry's drag object to this target; true when it was taken.
    bool dropOn(const IntPoint& point);

    Window* window; // not owned
    DynPtrArray<ReportFieldBase> fields; // owning: the fields placed in this target
};
