#include "database/FieldConditionEditor.h"

FieldConditionEditor::FieldConditionEditor(Window* parent, int itemId, String* bound, const int* fieldIds)
    : AutoCompleteEdit(parent, itemId, nullptr, true), condition(bound)
{
    bindString(&readable);
    setFields(fieldIds);
}

void FieldConditionEditor::setFields(const int* ids, const std::vector<String>* captions)
{
    wording.setFields(ids, captions);
    replaceFields(wording.definitions());
    load();
}

int FieldConditionEditor::load()
{
    readable = condition ? describe(*condition) : String();
    shown = readable;
    return AutoCompleteEdit::load();
}

int FieldConditionEditor::save()
{
    const int answer = AutoCompleteEdit::save();
    if (condition && !readable.equals(shown))
        *condition = encode(readable);
    return answer;
}
