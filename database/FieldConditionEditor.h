#pragma once
// The edit in which a field condition is typed as words: the bound stored text ("#26<5&#40=#2") is shown
// in its readable form ("Width < 5 and Shape = Round"), each part completed from its list, and stored back
// as "#id" text. A text the user left as it was shown is not written back.

#include "controls/AutoCompleteEdit.h"
#include "database/ConditionWording.h"

#include <vector>

class FieldConditionEditor : public AutoCompleteEdit {
public:
    // fieldIds: zero-ended, may be null (no field offered).
    FieldConditionEditor(Window* parent, int itemId, String* condition, const int* fieldIds);

    // The offered fields, as ConditionWording::setFields; the list and the shown text follow.
    void setFields(const int* ids, const std::vector<String>* captions = nullptr);
    String describe(const String& text) const { return wording.describe(text); }
    String encode(const String& text) const { return wording.encode(text); }

    int load() override;
    int save() override;

private:
    ConditionWording wording;
    String* condition;   // the caller's
    String readable;     // what the edit shows
    String shown;        // the readable text as loaded
};
