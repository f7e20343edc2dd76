/*
 * Edits a ShapeAppearance through controls bound straight to its fields. The constructor settles
 * which record that is, so the pointer is set before onInit hands out field addresses. validate
 * leaves the checking to the base form and then saves the set-up if the record is the database's
 * own.
 */
#include "editor/DimensionStyleDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/TrackBar.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/EditorShape.h"

namespace {

enum : int { DimensionStyleCaption = 9129 };
constexpr double DimensionSizeLimit = 2147483647.0;

}  // namespace

DimensionStyleDialog::DimensionStyleDialog(Window* parent, ShapeAppearance* given)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), appearance(given)
{
    // A record given by the caller leaves databaseOwn false, so validate does not save the set-up
    // for it.
    if (appearance)
        return;
    Setup& setup = GetDatabase().setup();
    appearance = dynamic_cast<ShapeAppearance*>(setup.editorShapeSettings);
    // The cast also yields null for a record of another type, which is then deleted and replaced;
    // deleting a null pointer does nothing.
    if (!appearance) {
        // A set-up read without the editor's record: the defaults become the database's own.
        delete setup.editorShapeSettings;
        appearance = new ShapeAppearance;
        setup.editorShapeSettings = appearance;
    }
    databaseOwn = true;
}

int DimensionStyleDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(DimensionStyleCaption));
    const int decimals = CurrentUnits().decimals(nullptr, nullptr);
    new NumberEdit(this, ItemOvershoot, &appearance->overshoot, 0, decimals, 0, DimensionSizeLimit);
    new NumberEdit(this, ItemGap, &appearance->gap, 0, decimals, 0, DimensionSizeLimit);
    new NumberEdit(this, ItemArrowLength, &appearance->arrowLength, 0, decimals, 0, DimensionSizeLimit);
    new NumberEdit(this, ItemTextHeight, &appearance->textHeight, 0, decimals, 0, DimensionSizeLimit);
    // The shapes always build closed arrowheads: the kind is shown, not chosen.
    auto* arrows = new ComboBox(this, ItemArrowKind, &appearance->arrowKind);
    for (const char* kind : {"None", "Closed Arrow", "Open Arrow", "Box"})
        arrows->addText(kind);
    arrows->load();
    arrows->enable(false);
    new TrackBar(this, ItemTextWidth, &appearance->textWidthSetting, 1, 11);
    new CheckBox(this, ItemLabelFrame, &appearance->labelFrame);
    firstInvalidControl();
    centre(true);
    return 1;
}

int DimensionStyleDialog::validate()
{
    // A non-zero result returns before the save, so a refused form does not reach the set-up file.
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    if (databaseOwn)
        GetDatabase().setup().save();
    return 0;
}
