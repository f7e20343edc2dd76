/*
 * Moves the canvas's selected elements into paths of a chosen layer name and side. The constructor
 * takes the starting name and side from the first selected element, onInit binds two combo boxes
 * to those fields, and onApply saves the boxes back into them before apply() runs. apply() reads
 * only the fields, not the controls, so the fields must be current when it is called.
 */
#include "editor/PathAssignDialog.h"

#include "controls/ComboBox.h"
#include "editor/PartCanvas.h"
#include "editor/ToolUseRules.h"
#include "foundation/Dictionary.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"

#include <utility>
#include <vector>

namespace {

// The tool layers offered besides the names the part's paths already have.
const char* const AssignLayerNames[] = {"CT", "MT", "PT", "BT", "DT", "TT", "NT", "NT0"};
// The index of an entry becomes its item data in onInit, so the order here must match the side
// codes 0, 1 and 2.
const int AssignKindTexts[] = {184, 1189, 1191};

}  // namespace

PathAssignDialog::PathAssignDialog(PartCanvas* canvas)
    : FormDialog(canvas, ResourceRef(TemplateId), 1, 0), canvas(canvas)
{
    ElementIterator* first = canvas && canvas->selection.count() > 0 ? canvas->selection.at(0) : nullptr;
    if (first && first->isValid() && first->path()) {
        pathName = first->path()->name;
        side = first->path()->directionCode;
    }
}

void FillToolLayerNames(EditComboBox& choice, Part* part)
{
    std::vector<String> names;
    for (const char* name : AssignLayerNames)
        names.emplace_back(name);
    if (part)
        for (Island* island : part->islands) {
            if (!island)
                continue;
            for (IslandPath* path : island->paths)
                if (path && !path->name.isEmpty()) {
                    // Each name is listed once: paths named CT, X and X add only X to the built-in
                    // names.
                    bool known = false;
                    for (const String& n : names)
                        known = known || n.equals(path->name);
                    if (!known)
                        names.push_back(path->name);
                }
        }
    for (const String& name : names)
        choice.addString(name.c_str(), 0);
}

int PathAssignDialog::onInit(WindowMessage&)
{
    nameChoice = new EditComboBox(this, ItemLayerName, &pathName);
    FillToolLayerNames(*nameChoice, canvas ? canvas->workingPart : nullptr);
    kindChoice = new ComboBox(this, ItemProcessKind, &side);
    for (int i = 0; i < 3; ++i)
        kindChoice->addString(DictionaryText(AssignKindTexts[i]), i);
    nameChoice->load();
    kindChoice->load();
    onCommand(this, &PathAssignDialog::onApply, ItemApply);
    return 1;
}

int PathAssignDialog::apply()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    // The snapshot is taken before any path changes, so one undo goes back to the state before the
    // assignment.
    canvas->pushUndo(" Tool Use", 0);
    // The picks are copied out as plain pointers first, so moving elements between paths does not
    // disturb a walk over the selection.
    std::vector<std::pair<Island*, PathElement*>> picks;
    for (ElementIterator* it : canvas->selection)
        if (it && it->isValid())
            picks.emplace_back(it->island, it->element());
    const int moved = AssignPaths(*canvas->workingPart, picks, pathName.c_str(), side);
    canvas->refresh(0, 1);
    canvas->invalidate();
    return moved;
}

int PathAssignDialog::onApply(WindowMessage&)
{
    if (nameChoice)
        nameChoice->save();
    if (kindChoice)
        kindChoice->save();
    apply();
    return 0;
}
