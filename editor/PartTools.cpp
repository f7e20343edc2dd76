// The part tools and settings of the editor's menus that work through a dialog: scaling, the part
// information, the snap settings and the AUTOTEXT label.

#include "editor/PartEditor.h"

#include "editor/PartCanvas.h"
#include "editor/ConnectorTextDialog.h"
#include "editor/PartInfoDialog.h"
#include "editor/ScaleDialog.h"
#include "editor/SnapSettingsDialog.h"
#include "jobs/JobItem.h"
#include "foundation/Dictionary.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"

namespace {

enum : int { ToolsScaleUndoText = 2120 };

}  // namespace

int PartEditor::scalePart()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    ScaleDialog dialog(this, canvas);
    dialog.run(1);
    if (!dialog.accepted || dialog.values.factor == 1)
        return 0;
    canvas->pushUndo(DictionaryText(ToolsScaleUndoText), 1);
    ElementTransform scale;
    scale.scaleX = scale.scaleY = dialog.values.factor;
    Part* scaled = canvas->workingPart->transformedCopy(scale, dialog.scaleLeads != 0);
    canvas->forgetPartPicks();
    replaceGeometry(scaled);
    return 1;
}

int PartEditor::showPartInformation()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    // A part developed from an item model counts its cutting contours together.
    PartInfoDialog dialog(this, canvas, editedItem.item != nullptr);
    dialog.run(1);
    return 1;
}

int PartEditor::editSnapSettings()
{
    if (!canvas)
        return 0;
    SnapSettingsDialog dialog(this, canvas->snaps.snapMask, canvas->snaps.pickRadius, &canvas->searchRadiusOn,
                              &canvas->searchRadius);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    takeSnapSettings(dialog.mask, dialog.pickRadius);
    return 1;
}

int PartEditor::editAutoText()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    TextElement* label = canvas->autoTextLabel(false);
    if (!label) {
        canvas->pushUndo("AUTOTEXT", 1);
        label = canvas->autoTextLabel(true);
    }
    {
        ConnectorTextDialog dialog(this, canvas, label, false);
        dialog.run(1);
    }
    canvas->workingPart->invalidate(false, false, false);
    canvas->invalidate();
    return 1;
}
