// The connector mode (mode 8): a click on a connector label edits it in the connector text dialog, a click
// elsewhere puts a new label "*" there and edits it; a label left "*" or empty goes again. Also the part's
// one "AUTOTEXT" label.

#include "editor/PartCanvas.h"

#include "database/Units.h"
#include "editor/ConnectorTextDialog.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/TextElement.h"

namespace {

enum : int { ConnectorUndoText = 1081 };

// Every text element of the part with its island, until the visitor answers true.
template <class Visit> void ForEachTextElement(Part& part, Visit visit)
{
    for (Island* island : part.islands) {
        if (!island)
            continue;
        for (IslandPath* path : island->paths) {
            if (!path)
                continue;
            for (PathElement* e : path->elements)
                if (auto* text = dynamic_cast<TextElement*>(e))
                    if (visit(island, text))
                        return;
        }
    }
}

// The connector text element nearest the point within the reach, with its island.
TextElement* ConnectorNear(Part& part, const Point3& point, double reach, Island*& owner)
{
    TextElement* best = nullptr;
    double bestDistance = reach;
    owner = nullptr;
    ForEachTextElement(part, [&](Island* island, TextElement* text) {
        const double d = point.distanceTo(text->startPoint());
        if (d <= bestDistance) {
            bestDistance = d;
            best = text;
            owner = island;
        }
        return false;
    });
    return best;
}

double ConnectorHeight()
{
    return CurrentUnits().isMetric() ? 12.0 : 0.5;
}

}  // namespace

int PartCanvas::connectorModeMove(WindowMessage&)
{
    if (!workingPart)
        return 0;
    Island* owner = nullptr;
    TextElement* nearest = ConnectorNear(*workingPart, currentPoint, pixelLength(snaps.pickRadius), owner);
    if (nearest != hoverConnector) {
        hoverConnector = nearest;
        invalidate();
    }
    return 1;
}

int PartCanvas::connectorModeButtonUp(WindowMessage&)
{
    if (!workingPart)
        return 0;
    pushUndo(DictionaryText(ConnectorUndoText), 1);
    Island* owner = nullptr;
    TextElement* label = ConnectorNear(*workingPart, currentPoint, pixelLength(snaps.pickRadius), owner);
    if (!label) {
        owner = new Island(IslandOpen);
        owner->setLayer(currentLayer);
        auto* path = new IslandPath("MT");
        label = new TextElement(NewConnectorCode, currentPoint.x, currentPoint.y, ConnectorHeight(), 0, 0, 1);
        path->append(label);
        owner->appendPath(path);
        workingPart->appendIsland(owner);
    }
    {
        ConnectorTextDialog dialog(editor, this, label, true);
        dialog.run(1);
    }
    // A label that says nothing is no label.
    if (label->text.isEmpty() || label->text.equals(String(NewConnectorCode))) {
        if (checker)
            checker->forgetIsland(owner);
        workingPart->islands.eraseValue(owner, true);
    }
    hoverConnector = nullptr;
    selection.deleteAllObjects();
    selection.setSize(0);
    hover.detach();
    workingPart->invalidate(false, false, false);
    refreshMode();
    invalidate();
    return 1;
}

TextElement* PartCanvas::autoTextLabel(bool make)
{
    if (!workingPart)
        return nullptr;
    TextElement* found = nullptr;
    ForEachTextElement(*workingPart, [&found](Island*, TextElement* text) {
        if (text->text.equalsNoCase("AUTOTEXT"))
            found = text;
        return found != nullptr;
    });
    if (found || !make)
        return found;
    Extent box;
    workingPart->invalidate(true, false, true);
    workingPart->extents(box, 2220);
    const Point3 centre = box.isValid() ? Point3((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2)
                                        : Point3(0, 0);
    auto* island = new Island(IslandOpen);
    island->setLayer(currentLayer);
    auto* path = new IslandPath("MT");
    auto* text = new TextElement("AUTOTEXT", centre.x, centre.y, ConnectorHeight(), 0, 0, 1);
    path->append(text);
    island->appendPath(path);
    workingPart->appendIsland(island);
    return text;
}
