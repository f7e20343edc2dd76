#include "controls/FormDialog.h"

#include "controls/Control.h"

#include <windows.h>

namespace {

// Read-only edits carry ES_READONLY; the bit is tested on controls of every kind.
constexpr unsigned ReadOnlyBit = 0x800;

Control* asControl(Window* child)
{
    return child && child->kind() == KindControl ? static_cast<Control*>(child) : nullptr;
}

} // namespace

FormDialog::FormDialog(Window* parent, const ResourceRef& resource, int wantOk, int wantCancel)
    : Dialog(parent, resource, wantOk, wantCancel)
{
}

Control* FormDialog::firstInvalidEditField()
{
    for (Window* child : children()) {
        Control* control = asControl(child);
        if (!control || (control->style() & ReadOnlyBit))
            continue;
        if (control->isEnabled() && !control->validate())
            return control;
    }
    return nullptr;
}

Control* FormDialog::invalidControl()
{
    if (Control* blamed = firstInvalidEditField())
        return blamed;
    for (Window* child : children())
        if (Control* control = asControl(child))
            control->save();
    return nullptr;
}

Control* FormDialog::firstInvalidControl()
{
    Control* first = nullptr;
    for (Window* child : children()) {
        Control* control = asControl(child);
        if (!control)
            continue;
        control->load();
        if (!first && !control->validate())
            first = control;
    }
    return first;
}

int FormDialog::validate()
{
    Control* blamed = invalidControl();
    if (!blamed) {
        accepted = 1;
        return 0;
    }
    blamed->setFocus(false);
    WarningBeep(300, 800);
    return 1;
}
