// The part tools of the editor's menus that act on the whole current part through a dialog: scaling and
// the part information.

#include "editor/PartEditor.h"

#include "editor/PartCanvas.h"
#include "editor/PartInfoDialog.h"
#include "editor/ScaleDialog.h"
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
