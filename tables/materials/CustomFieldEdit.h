#pragma once
// The editor of one custom field value, as the record form panel places it: an edit box for a text, a
// spin edit for a whole number, a number edit for a number. It edits a working copy and writes it back
// into the value, converted by the value's type, when saved.

class Control;
class CustomFieldValue;
class LayoutRule;
class Window;

class CustomFieldEdit {
public:
    // The editor for the value's type on parent, or null for an undefined type. The value must outlive it.
    static Control* create(CustomFieldValue& value, Window* parent, LayoutRule* rule, int controlId);
};
