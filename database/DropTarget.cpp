#include "database/DropTarget.h"

#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "framework/Window.h"

DropTarget::DropTarget(Window* window) : window(window)
{
    GetTableRegistry().addDropTarget(this);
}

DropTarget::~DropTarget()
{
    GetTableRegistry().removeDropTarget(this);
    clear();
}

bool DropTarget::accepts(ReportFieldBase* object, const IntPoint&)
{
    return object != nullptr;
}

void DropTarget::moveWithin(ReportFieldBase*, const IntPoint&, ReportFieldBase* copy, const IntPoint&)
{
    delete copy;
}

void DropTarget::drop(ReportFieldBase* copy, const IntPoint&)
{
    delete copy;
}

void DropTarget::removed(ReportFieldBase*, const IntPoint&)
{
}

bool DropTarget::screenArea(IntRect& out)
{
    if (!window || !window->handle())
        return false;
    IntRect client;
    window->clientRect(client);
    IntPoint topLeft = window->clientToScreen(IntPoint(client.left, client.top));
    IntPoint bottomRight = window->clientToScreen(IntPoint(client.right, client.bottom));
    out.left = topLeft.x;
    out.top = topLeft.y;
    out.right = bottomRight.x;
    out.bottom = bottomRight.y;
    return true;
}

IntPoint DropTarget::toClient(const IntPoint& screenPoint)
{
    return window ? window->screenToClient(screenPoint) : screenPoint;
}

int DropTarget::findField(int id, int first) const
{
    if (id < 0)
        return -1;
    for (int i = first < 0 ? 0 : first; i < fields.count(); ++i)
        if (fields.at(i) && fields.at(i)->id == id)
            return i;
    return -1;
}

ReportFieldBase* DropTarget::at(int index) const
{
    return fields.at(index);
}

void DropTarget::clear()
{
    for (ReportFieldBase* field : fields)
        delete field;
    fields.setSize(0);
}

void DropTarget::startDrag(ReportFieldBase* object, const IntPoint& point)
{
    if (object)
        GetTableRegistry().beginDrag(object->clone(), object, this, point);
}

bool DropTarget::dragOver(const IntPoint& point)
{
    TableRegistry& registry = GetTableRegistry();
    if (accepts(registry.dragObject, point)) {
        registry.setDragCursor(this, registry.sourceTarget == this ? DragCursorSameTarget : DragCursorOtherTarget);
        return true;
    }
    registry.setDragCursor(this, DragCursorRefused);
    return false;
}

bool DropTarget::dropOn(const IntPoint& point)
{
    TableRegistry& registry = GetTableRegistry();
    ReportFieldBase* copy = registry.dragObject;
    if (!copy) {
        registry.setDragCursor(this, DragCursorArrow);
        return false;
    }
    // From here the copy is this target's to place or delete; the registry forgets it.
    registry.dragObject = nullptr;
    if (!accepts(copy, point)) {
        delete copy;
        return false;
    }
    DropTarget* source = registry.sourceTarget;
    if (source == this)
        moveWithin(registry.sourceElement, registry.startPoint, copy, point);
    else {
        drop(copy, point);
        if (source)
            source->removed(registry.sourceElement, registry.startPoint);
    }
    return true;
}
