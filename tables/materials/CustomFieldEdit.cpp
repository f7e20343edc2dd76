#include "tables/materials/CustomFieldEdit.h"

#include "controls/EditBox.h"
#include "tables/materials/CustomFields.h"

#include <windows.h>

namespace {

constexpr unsigned CustomFieldEditStyle = WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// The working field of each kind, read from the value and written back converted by the value's type.
void CustomFieldReadInto(const CustomFieldValue& value, String& working) { working = value.asText(); }
void CustomFieldReadInto(const CustomFieldValue& value, int& working) { working = value.asInt(); }
void CustomFieldReadInto(const CustomFieldValue& value, double& working) { working = value.asDouble(); }
void CustomFieldWriteFrom(CustomFieldValue& value, const String& working) { value.assignText(working.c_str()); }
void CustomFieldWriteFrom(CustomFieldValue& value, int working) { value.assignInt(working); }
void CustomFieldWriteFrom(CustomFieldValue& value, double working) { value.assignDouble(working); }
void CustomFieldBind(ValueLink& link, String* working) { link.bindString(working); }
void CustomFieldBind(ValueLink& link, int* working) { link.bindInt(working); }
void CustomFieldBind(ValueLink& link, double* working) { link.bindDouble(working); }

// An editor bound to a working field of its own kind; load refreshes it from the value, save converts it
// back by the value's type (the value may have changed type since the editor was made).
template <class Editor, class Working>
class CustomFieldEditorOf : public Editor {
public:
    template <class... Settings>
    CustomFieldEditorOf(CustomFieldValue& value, Window* parent, LayoutRule* rule, int id, Settings... settings)
        : Editor(parent, rule, CustomFieldEditStyle, id, nullptr, settings...), value(value)
    {
        CustomFieldReadInto(value, working);
        CustomFieldBind(*this, &working);
        Editor::load();
    }
    int load() override
    {
        CustomFieldReadInto(value, working);
        return Editor::load();
    }
    int save() override
    {
        int saved = Editor::save();
        if (saved)
            CustomFieldWriteFrom(value, working);
        return saved;
    }

private:
    CustomFieldValue& value;
    Working working{};
};

} // namespace

Control* CustomFieldEdit::create(CustomFieldValue& value, Window* parent, LayoutRule* rule, int controlId)
{
    switch (value.type) {
    case CustomFieldText:
        return new CustomFieldEditorOf<EditBox, String>(value, parent, rule, controlId);
    case CustomFieldInteger:
        return new CustomFieldEditorOf<SpinEdit, int>(value, parent, rule, controlId, -2147483647, 2147483647, 1);
    case CustomFieldNumber:
        return new CustomFieldEditorOf<NumberEdit, double>(value, parent, rule, controlId, 1, 6);
    default:
        return nullptr;
    }
}
