#include "tables/materials/CustomFieldEdit.h"

#include "controls/EditBox.h"
#include "tables/materials/CustomFields.h"

#include <windows.h>

namespace {

constexpr unsigned CustomFieldEditStyle = WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// Each editor binds a working field of its own kind; load refreshes it from the value, save converts it
// back by the value's type (the value may have changed type since the editor was made).
class CustomFieldTextEdit : public EditBox {
public:
    CustomFieldTextEdit(CustomFieldValue& value, Window* parent, LayoutRule* rule, int id)
        : EditBox(parent, rule, CustomFieldEditStyle, id, nullptr), value(value), working(value.asText())
    {
        bindString(&working);
        EditBox::load();
    }
    int load() override
    {
        working = value.asText();
        return EditBox::load();
    }
    int save() override
    {
        int saved = EditBox::save();
        if (saved)
            value.assignText(working.c_str());
        return saved;
    }

private:
    CustomFieldValue& value;
    String working;
};

class CustomFieldIntEdit : public SpinEdit {
public:
    CustomFieldIntEdit(CustomFieldValue& value, Window* parent, LayoutRule* rule, int id)
        : SpinEdit(parent, rule, CustomFieldEditStyle, id, nullptr, -2147483647, 2147483647, 1), value(value),
          working(value.asInt())
    {
        bindInt(&working);
        SpinEdit::load();
    }
    int load() override
    {
        working = value.asInt();
        return SpinEdit::load();
    }
    int save() override
    {
        int saved = SpinEdit::save();
        if (saved)
            value.assignInt(working);
        return saved;
    }

private:
    CustomFieldValue& value;
    int working;
};

class CustomFieldNumberEdit : public NumberEdit {
public:
    CustomFieldNumberEdit(CustomFieldValue& value, Window* parent, LayoutRule* rule, int id)
        : NumberEdit(parent, rule, CustomFieldEditStyle, id, nullptr, 1, 6), value(value), working(value.asDouble())
    {
        bindDouble(&working);
        NumberEdit::load();
    }
    int load() override
    {
        working = value.asDouble();
        return NumberEdit::load();
    }
    int save() override
    {
        int saved = NumberEdit::save();
        if (saved)
            value.assignDouble(working);
        return saved;
    }

private:
    CustomFieldValue& value;
    double working;
};

} // namespace

Control* CustomFieldEdit::create(CustomFieldValue& value, Window* parent, LayoutRule* rule, int controlId)
{
    switch (value.type) {
    case CustomFieldText:
        return new CustomFieldTextEdit(value, parent, rule, controlId);
    case CustomFieldInteger:
        return new CustomFieldIntEdit(value, parent, rule, controlId);
    case CustomFieldNumber:
        return new CustomFieldNumberEdit(value, parent, rule, controlId);
    default:
        return nullptr;
    }
}
