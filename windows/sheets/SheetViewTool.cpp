/*
 * Turns each request a tool makes of its view into a numbered notice, and the view's answer back
 * into a plain value. A typed call fills a ToolNotice, notifyView stamps the sender's type and
 * hands it by reference to the view's onToolNotify, and results come back as the return value or
 * in the notice's own fields. Nothing about the document is kept here, so an answer holds only for
 * the moment of the call. The virtual operations are neutral defaults that a concrete tool
 * overrides where it takes part.
 */
#include "windows/sheets/SheetViewTool.h"

#include "framework/GdiObject.h"
#include "windows/sheets/SheetView.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

// Never gives null: a missing or invalid resource cursor is deleted and replaced by a new arrow,
// so the caller owns the result either way.
Cursor* LoadToolCursor(int resourceId)
{
    Cursor* cursor = Cursor::constructFromResource(ResourceRef(resourceId));
    if (cursor && cursor->isValid())
        return cursor;
    delete cursor;
    return new Cursor(IDC_ARROW);
}

SheetViewTool::SheetViewTool(SheetView* view, int toolType)
    : owner(view), toolType(toolType), arrow(std::make_unique<Cursor>(IDC_ARROW))
{
}

// Defined here because the header only forward-declares Cursor, and destroying the unique_ptr
// needs the complete type.
SheetViewTool::~SheetViewTool() = default;

int SheetViewTool::activate()
{
    return 1;
}

int SheetViewTool::deactivate()
{
    return 1;
}

void SheetViewTool::enterPoint(const Point3&) {}

void SheetViewTool::endCommand(bool) {}

int SheetViewTool::enterWord(const char*)
{
    return 0;
}

Point3 SheetViewTool::anchorPoint()
{
    return Point3();
}

Point3 SheetViewTool::startPoint()
{
    return Point3();
}

Cursor* SheetViewTool::onButtonDown(const Point3&, int, int)
{
    return nullptr;
}

Cursor* SheetViewTool::onButtonUp(const Point3&, int, int)
{
    return nullptr;
}

Cursor* SheetViewTool::onMouseMove(const Point3&, int)
{
    return nullptr;
}

int SheetViewTool::paint(DrawContext*)
{
    return 1;
}

int SheetViewTool::showOptions()
{
    return 0;
}

int SheetViewTool::hasOptions()
{
    return 0;
}

int SheetViewTool::tooltipText(String& out, const Point3& point)
{
    return viewTooltip(out, point) ? 1 : 0;
}

int SheetViewTool::wantsOrtho()
{
    return 0;
}

SnapResult SheetViewTool::snap(const Point3&, double, int)
{
    return SnapResult(SnapNone);
}

// ------------------------------------------------------------------------------------------------
// The protocol: one typed call per opcode

int SheetViewTool::notifyView(ToolNotice& notice)
{
    // Set on every send, so callers leave it alone; a view can tell tools apart that share an
    // opcode.
    notice.toolType = toolType;
    // Without a view the answer is NotHandled, which sends each typed call down the same fallback
    // as an unknown opcode.
    return owner ? owner->onToolNotify(notice) : NotHandled;
}

namespace {

// An index the view answered, or none for an opcode it does not know.
int IndexAnswer(int answer)
{
    // Every negative answer folds to -1, so callers need test one value only: -7 gives -1, 0 stays
    // the first item.
    return answer == NotHandled || answer < 0 ? -1 : answer;
}

// A count or a yes/no the view answered, 0 for an opcode it does not know.
int PlainAnswer(int answer)
{
    // NotHandled is INT_MIN and thus non-zero; unmapped, it would read as yes in onSheet, drop and
    // viewTooltip.
    return answer == NotHandled ? 0 : answer;
}

} // namespace

int SheetViewTool::selectedItemAt(const Point3& point)
{
    ToolNotice n(OpSelectedAt);
    n.point = point;
    return IndexAnswer(notifyView(n));
}

int SheetViewTool::unselectedItemAt(const Point3& point)
{
    ToolNotice n(OpUnselectedAt);
    n.point = point;
    return IndexAnswer(notifyView(n));
}

void SheetViewTool::deselect(int index)
{
    ToolNotice n(OpDeselect);
    n.index = index;
    notifyView(n);
}

int SheetViewTool::select(int index)
{
    ToolNotice n(OpSelect);
    n.index = index;
    return IndexAnswer(notifyView(n));
}

void SheetViewTool::selectInRubberBox(bool fromSelectTool)
{
    ToolNotice n(OpSelectInBox);
    n.index = fromSelectTool ? 1 : 0;
    notifyView(n);
}

bool SheetViewTool::selectionBox(Extent& box)
{
    ToolNotice n(OpSelectionBox);
    // Any other answer, 0 included, counts as success here; on false the caller's box is left
    // untouched.
    if (notifyView(n) == NotHandled)
        return false;
    box = n.box;
    return true;
}

int SheetViewTool::selectedCount()
{
    ToolNotice n(OpSelectedCount);
    return std::max(0, PlainAnswer(notifyView(n)));
}

bool SheetViewTool::selectionPlace(Point3& reference, double& angle)
{
    ToolNotice n(OpSelectionPlace);
    if (notifyView(n) == NotHandled)
        return false;
    reference = n.point;
    angle = n.value;
    return true;
}

int SheetViewTool::cutOrderCount()
{
    ToolNotice n(OpCutOrderCount);
    return std::max(0, PlainAnswer(notifyView(n)));
}

bool SheetViewTool::labelPlace(int index, Point3& place)
{
    ToolNotice n(OpLabelPlace);
    n.index = index;
    if (notifyView(n) == NotHandled)
        return false;
    place = n.point;
    return true;
}

int SheetViewTool::cutOrderItemAt(const Point3& point, std::optional<double> tolerance)
{
    ToolNotice n(OpCutOrderItemAt);
    n.point = point;
    // An empty tolerance means no limit and is passed on as such; it is not the same as 0.
    n.tolerance = tolerance;
    return IndexAnswer(notifyView(n));
}

bool SheetViewTool::onSheet(const Point3& point)
{
    ToolNotice n(OpOnSheet);
    n.point = point;
    return PlainAnswer(notifyView(n)) != 0;
}

int SheetViewTool::drop()
{
    ToolNotice n(OpDrop);
    return PlainAnswer(notifyView(n));
}

double SheetViewTool::fitAngle(double proposed)
{
    ToolNotice n(OpFitAngle);
    n.value = proposed;
    // The value goes in as the proposal, so a view that leaves it alone accepts it. Proposed 44
    // and set to 45 by the view gives 45; an infinite or NaN result falls back to 44.
    if (notifyView(n) == NotHandled || !std::isfinite(n.value))
        return proposed;
    return n.value;
}

bool SheetViewTool::viewTooltip(String& out, const Point3& point)
{
    ToolNotice n(OpTooltip);
    n.point = point;
    if (PlainAnswer(notifyView(n)) == 0)
        return false;
    out = n.text;
    return true;
}

void SheetViewTool::moveSelection(const Point3& vector)
{
    // Shares its opcode with moveInCutOrder: here only the vector is filled and index and second
    // stay 0, so the view must go by the tool type.
    ToolNotice n(OpMove);
    n.point = vector;
    notifyView(n);
}

void SheetViewTool::moveInCutOrder(int index, int position)
{
    ToolNotice n(OpMove);
    n.index = index;
    n.second = position;
    notifyView(n);
}

void SheetViewTool::rotateSelection(double change)
{
    ToolNotice n(OpRotate);
    n.value = change;
    notifyView(n);
}

void SheetViewTool::itemCommand(int opcode, int index, bool selected)
{
    ToolNotice n(opcode);
    n.index = index;
    n.second = selected ? 1 : 0;
    notifyView(n);
}

void SheetViewTool::openChange(const char* changeName)
{
    ToolNotice n(OpOpenChange);
    // Null becomes an empty text, so the String is never assigned from a null pointer; sendText
    // and sendLine do likewise.
    n.text = changeName ? changeName : "";
    notifyView(n);
}

void SheetViewTool::closeChange(bool keep)
{
    ToolNotice n(OpCloseChange);
    n.index = keep ? 1 : 0;
    notifyView(n);
}

void SheetViewTool::sendText(int mode, const char* text)
{
    ToolNotice n(OpPrompt);
    n.index = mode;
    n.text = text ? text : "";
    notifyView(n);
}

void SheetViewTool::sendLine(const char* text)
{
    ToolNotice n(OpCommandLine);
    n.text = text ? text : "";
    notifyView(n);
}

void SheetViewTool::setViewMode(int mode)
{
    if (!owner)
        return;
    // Must run before the mode is stored, so that the view handles the deselection while still in
    // the old mode. Setting the same mode again keeps the selection.
    if (mode != owner->viewMode())
        deselect(-1);
    owner->setViewMode(mode);
}

double SheetViewTool::pixelsToWorld(int pixels, bool alongX) const
{
    if (!owner)
        return 0;
    // The sign is dropped so that the result is a length whichever way the axis runs; without a
    // view it is 0.
    return std::fabs(alongX ? owner->transform.screenToWorldX(pixels) : owner->transform.screenToWorldY(pixels));
}
