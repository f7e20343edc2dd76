/*
 * Ties the dialog's controls directly to the fields of the live text element, so an edit lands in
 * the element itself and the canvas redraws from it. A change runs through onChanged into store,
 * which saves the controls that validate, and cancelling runs through restore before the base
 * class closes the form. Alignment takes a detour: the radio group works on an index held by the
 * dialog, which is translated to and from the element's own -1, 0 and 1.
 */
#include "editor/ConnectorTextDialog.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "database/Units.h"
#include "editor/PartCanvas.h"
#include "geometry/TextElement.h"

namespace {

int ConnectorAlignmentRadio(int alignment)
{
    return alignment < 0 ? 0 : alignment > 0 ? 2 : 1;
}

// Copies into the existing object field by field, so pointers to the element and to its fields
// stay good after a cancel.
void ConnectorCopyValues(TextElement& to, const TextElement& from)
{
    to.text = from.text;
    to.x = from.x;
    to.y = from.y;
    to.height = from.height;
    to.angle = from.angle;
    to.widthFactor = from.widthFactor;
    to.alignment = from.alignment;
}

}  // namespace

ConnectorTextDialog::ConnectorTextDialog(Window* parent, PartCanvas* canvas, TextElement* element, bool textEditable)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), canvas(canvas), element(element), textEditable(textEditable)
{
    if (element) {
        original = static_cast<TextElement*>(element->clone());
        alignment = ConnectorAlignmentRadio(element->alignment);
    }
}

ConnectorTextDialog::~ConnectorTextDialog()
{
    delete original;
}

int ConnectorTextDialog::onInit(WindowMessage&)
{
    if (!element)
        return 1;
    // The handlers are attached before the controls are loaded; while busy is set, onChanged
    // ignores them, as store would otherwise save fields not yet loaded.
    busy = true;
    const int decimals = CurrentUnits().decimals(nullptr, nullptr);
    textEdit = new EditBox(this, ItemText, &element->text);
    textEdit->enable(textEditable);
    double* values[5] = {&element->x, &element->y, &element->height, &element->angle, &element->widthFactor};
    const int ids[5] = {ItemX, ItemY, ItemHeight, ItemAngle, ItemWidth};
    for (int i = 0; i < 5; ++i) {
        edits[i] = new NumberEdit(this, ids[i], values[i], 0, decimals, -2147483647.0, 2147483647.0);
        edits[i]->onChange(this, &ConnectorTextDialog::onChanged);
        edits[i]->load();
    }
    alignGroup = new RadioGroup(this, ItemAlignment, ItemAlignStart, ItemAlignEnd, &alignment);
    alignGroup->onClick(this, &ConnectorTextDialog::onChanged);
    textEdit->onChange(this, &ConnectorTextDialog::onChanged);
    textEdit->load();
    alignGroup->load();
    busy = false;
    return 1;
}

void ConnectorTextDialog::store()
{
    // A field that does not validate is skipped, so a half-typed number leaves the element's last
    // good value in place.
    if (textEdit && textEdit->validate())
        textEdit->save();
    for (NumberEdit* edit : edits)
        if (edit && edit->validate())
            edit->save();
    if (alignGroup)
        alignGroup->save();
    element->alignment = alignment == 0 ? -1 : alignment == 2 ? 1 : 0;
}

int ConnectorTextDialog::onChanged(WindowMessage&)
{
    if (busy || !element)
        return 0;
    store();
    // The canvas shows the edit at once.
    if (canvas) {
        canvas->invalidate();
        canvas->update();
    }
    return 0;
}

void ConnectorTextDialog::restore()
{
    if (element && original)
        ConnectorCopyValues(*element, *original);
    if (canvas)
        canvas->invalidate();
}

int ConnectorTextDialog::onCancel()
{
    restore();
    return FormDialog::onCancel();
}

int ConnectorTextDialog::validate()
{
    const int refused = FormDialog::validate();
    if (!refused && element)
        element->alignment = alignment == 0 ? -1 : alignment == 2 ? 1 : 0;
    return refused;
}
