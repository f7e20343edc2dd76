#include "database/TableRegistry.h"

#include "database/DropTarget.h"
#include "database/ReportField.h"
#include "framework/GdiObject.h"
#include "framework/Window.h"

#include <windows.h>

namespace {
// Cursor resources of the drag: a grabbing hand (same window), an arrow with a plus box (another window),
// a circle with a slash (refused).
constexpr int DragCursorResources[4] = {0, 4050, 4048, 4049};
// Where the system's own cursors stand in when a resource is missing from the module.
const char* const DragCursorFallbacks[4] = {IDC_ARROW, IDC_HAND, IDC_UPARROW, IDC_NO};
// A screen point over no window: removing a target mid-drag drops there.
const IntPoint NowhereOnScreen(-32000, -32000);
}

TableRegistry& GetTableRegistry()
{
    static TableRegistry registry;
    return registry;
}

TableRegistry::~TableRegistry()
{
    delete dragObject;
    for (Cursor*& cursor : cursors) {
        delete cursor;
        cursor = nullptr;
    }
    prototypes.deleteAllObjects();
    dropTargets.setSize(0);
}

void TableRegistry::reset()
{
    prototypes.deleteAllObjects();
    if (!cursors[0])
        loadCursors();
}

void TableRegistry::loadCursors()
{
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            cursors[i] = Cursor::constructFromResource(ResourceRef(DragCursorResources[i], ResourceModule().c_str()));
        if (cursors[i] && !cursors[i]->isValid()) {
            delete cursors[i];
            cursors[i] = nullptr;
        }
        if (!cursors[i])
            cursors[i] = new Cursor(DragCursorFallbacks[i]);
    }
}

ReportField* TableRegistry::add(ReportField* prototype)
{
    if (!prototype)
        return nullptr;
    if (prototype->id < 0 || find(prototype->id)) {
        delete prototype;
        return nullptr;
    }
    prototypes.insertAt(prototype);
    return prototype;
}

ReportField* TableRegistry::find(int id) const
{
    for (ReportField* field : prototypes)
        if (field && field->id == id)
            return field;
    return nullptr;
}

ReportField* TableRegistry::openCopy(int id) const
{
    ReportField* prototype = find(id);
    return prototype ? prototype->clone() : nullptr;
}

void TableRegistry::addDropTarget(DropTarget* target)
{
    if (target)
        dropTargets.insertAt(target);
}

void TableRegistry::removeDropTarget(DropTarget* target)
{
    if (dropTargets.indexOf(target) < 0)
        return;
    if (hoveredTarget == target)
        hoveredTarget = nullptr;
    // A drag from or over a window that goes away cannot finish: end it where nothing takes the copy.
    if (dragObject || sourceTarget) {
        dropTargets.eraseValue(target, false);
        drop(NowhereOnScreen);
        return;
    }
    dropTargets.eraseValue(target, false);
}

void TableRegistry::setDragCursor(DropTarget* target, int index)
{
    if (index == cursorIndex)
        return;
    cursorIndex = index;
    DropTarget* shower = sourceTarget ? sourceTarget : target;
    if (!shower || index < 0 || index > 3 || !cursors[index])
        return;
    Window::setCursor(cursors[index], false);
}

int TableRegistry::dropTargetAt(IntPoint& point)
{
    for (int i = 0; i < dropTargets.count(); ++i) {
        DropTarget* target = dropTargets.at(i);
        IntRect area;
        if (!target || !target->screenArea(area))
            continue;
        if (point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom) {
            point = target->toClient(point);
            return i;
        }
    }
    return -1;
}

bool TableRegistry::dragMove(IntPoint point)
{
    if (busy || !dragObject)
        return true;
    busy = 1;
    int index = dropTargetAt(point);
    DropTarget* target = index >= 0 ? dropTargets.at(index) : nullptr;
    if (hoveredTarget && hoveredTarget != target) {
        // The old target sees no drag object and takes its feedback away.
        ReportFieldBase* held = dragObject;
        dragObject = nullptr;
        hoveredTarget->dragOver(point);
        dragObject = held;
    }
    if (target)
        target->dragOver(point);
    else
        setDragCursor(nullptr, DragCursorRefused);
    busy = 0;
    hoveredTarget = target;
    return target != nullptr;
}

bool TableRegistry::drop(IntPoint point)
{
    int index = dropTargetAt(point);
    DropTarget* target = index >= 0 ? dropTargets.at(index) : nullptr;
    if (!dragObject) {
        setDragCursor(target, DragCursorArrow);
        return target != nullptr;
    }
    if (target)
        target->dropOn(point); // takes the drag object, placing or deleting it
    else
        delete dragObject;
    dragObject = nullptr;
    setDragCursor(target, DragCursorArrow);
    sourceTarget = nullptr;
    sourceElement = nullptr;
    return target != nullptr;
}

void TableRegistry::beginDrag(ReportFieldBase* copy, ReportFieldBase* source, DropTarget* from, const IntPoint& start)
{
    delete dragObject;
    dragObject = copy;
    sourceElement = source;
    sourceTarget = from;
    startPoint = start;
}
