// The action steps that put dimensions and labels on the part: linear, aligned, radial and angular
// dimensions, text labels, and the text a new shape shows. Each new shape takes the database's dimension
// appearance and goes to the end of the part's shape list, where the following steps find it.

#include "editor/EditSteps.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "editor/PartCanvas.h"
#include "foundation/Dictionary.h"
#include "geometry/EditorShape.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "geometry/TextElement.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int { DimensionUndoText = 351 };

EditorShape* NewestShape(PartCanvas& c)
{
    if (!c.workingPart || c.workingPart->shapes.isEmpty())
        return nullptr;
    return dynamic_cast<EditorShape*>(c.workingPart->shapes.at(c.workingPart->shapes.count() - 1));
}

// The shape with the database's appearance and its text, at the end of the part's list.
void AddShape(PartCanvas& c, EditorShape* shape)
{
    if (auto* sizes = dynamic_cast<ShapeAppearance*>(GetDatabase().setup().editorShapeSettings))
        shape->setAppearance(*sizes);
    shape->refreshText();
    // Placing: its text follows the pointer until it is put down.
    shape->previewed = 1;
    c.workingPart->shapes.insertAt(shape);
    c.invalidate();
}

void StopPlacing(PartCanvas& c)
{
    if (EditorShape* newest = NewestShape(c)) {
        newest->previewed = 0;
        c.invalidate();
    }
}

}  // namespace

bool IsShapeAction(int kind)
{
    return kind == StepKind::DoLinearDim || kind == StepKind::DoAlignedDim || kind == StepKind::DoRadialDim ||
           kind == StepKind::DoAngularDim || kind == StepKind::DoLabel;
}

int TrackNewestShape(PartCanvas& c, const Point3& point)
{
    EditorShape* newest = NewestShape(c);
    if (!newest || !newest->previewed)
        return 0;
    const int changed = newest->trackPoint(point);
    if (changed)
        c.invalidate();
    return changed;
}

namespace {

// A dimension between the first two picked points, in the order they were picked.
template <class Dimension> int StartTwoPointDimension(PartCanvas& c)
{
    if (c.workingPart && c.pickedPoints.size() >= 2) {
        c.pushUndo(DictionaryText(DimensionUndoText), 1);
        AddShape(c, new Dimension(c.pickedPoints[0], c.pickedPoints[1]));
    }
    c.nextStep(0);
    return 1;
}

}  // namespace

int StartDoLinearDim(PartCanvas& c, String&)
{
    return StartTwoPointDimension<LinearDimension>(c);
}

int StartDoAlignedDim(PartCanvas& c, String&)
{
    return StartTwoPointDimension<AlignedDimension>(c);
}

int StartDoRadialDim(PartCanvas& c, String&)
{
    if (c.workingPart && c.pickedItems.count() == 1) {
        PathElement* e = c.pickedItems.at(0) ? c.pickedItems.at(0)->element() : nullptr;
        if (!c.pickedPoints.empty()) {
            StopPlacing(c);
            c.clearPickedItems(0);
            c.refresh(0, 1);
        } else if (e && (e->kind == KindCircle || e->kind == KindArc)) {
            c.pushUndo(DictionaryText(DimensionUndoText), 1);
            AddShape(c, new RadialDimension(*e));
        } else {
            // Only circles and arcs have a radius.
            c.clearPickedItems(1);
        }
    }
    c.nextStep(0);
    return 1;
}

int StartDoAngularDim(PartCanvas& c, String&)
{
    PathElement* a = c.pickedItems.count() == 2 && c.pickedItems.at(0) ? c.pickedItems.at(0)->element() : nullptr;
    PathElement* b = c.pickedItems.count() == 2 && c.pickedItems.at(1) ? c.pickedItems.at(1)->element() : nullptr;
    Point3 vertex, second;
    if (c.workingPart && a && b && a->intersect(*b, &vertex, &second, 0) > 0) {
        const auto farEnd = [&vertex](PathElement* e) {
            const Point3 s = e->startPoint(), t = e->endPoint();
            return s.distanceTo(vertex) > t.distanceTo(vertex) ? s : t;
        };
        const Point3 p = farEnd(a), q = farEnd(b);
        const double radius = std::min(p.distanceTo(vertex), q.distanceTo(vertex)) / 2;
        c.pushUndo(DictionaryText(DimensionUndoText), 1);
        AddShape(c, new AngularDimension(p, q, vertex, radius));
    } else {
        c.clearPickedItems(1);
    }
    c.nextStep(0);
    return 1;
}

int StartDoLabel(PartCanvas& c, String&)
{
    if (c.workingPart && c.pickedPoints.size() == 2) {
        c.pushUndo(DictionaryText(DimensionUndoText), 1);
        const String text = c.currentCommand.peekDefaultText(1);
        auto* label = new TextLabel(text.c_str(), c.pickedPoints[0], c.pickedPoints[1], 0, c.pickedPoints[1]);
        label->textHeight = c.currentCommand.defaultValue(0);
        AddShape(c, label);
    } else if (c.workingPart && c.pickedPoints.size() == 3) {
        StopPlacing(c);
        c.refresh(0, 1);
    }
    c.nextStep(0);
    return 1;
}

int StartDimTextDefault(PartCanvas& c, String& prompt)
{
    EditCommand& command = c.currentCommand;
    ++command.defaultCursor;
    EditorShape* newest = NewestShape(c);
    // The text stands where the point step put it, with the measure from there.
    TrackNewestShape(c, c.movedStartPoint);
    if (newest && newest->textElement && !newest->textElement->text.isEmpty()) {
        command.defaultText(-1) = newest->textElement->text;
        prompt = newest->textElement->text;
    } else {
        prompt = command.peekDefaultText(-1);
    }
    return 1;
}

int StartPlaceDimText(PartCanvas& c, String&)
{
    if (EditorShape* newest = NewestShape(c)) {
        newest->previewed = 0;
        ShapeTextStyle style;
        if (const TextElement* t = newest->textElement) {
            style.x = t->x;
            style.y = t->y;
            style.height = t->height;
            style.widthFactor = t->widthFactor;
            style.angle = t->angle;
        }
        style.text = c.currentCommand.peekDefaultText(-1);
        newest->setTextStyle(style);
        c.invalidate();
    }
    c.clearPickedItems(0);
    c.refresh(0, 1);
    c.nextStep(0);
    return 1;
}
