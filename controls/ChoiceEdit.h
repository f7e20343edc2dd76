#pragma once
// An edit field that shows one text out of a fixed list and is bound to the index of that text. A click or
// the space bar steps to the next text, a letter jumps to the next text starting with it, Escape restores
// the bound value; the field cannot be typed into. The grid's text-list cells edit with it.

#include "controls/EditBox.h"
#include "foundation/DynPtrArray.h"

class ChoiceEdit : public EditBox {
public:
    // Both load the variable.
    ChoiceEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable);
    ChoiceEdit(Window* dialog, int itemId, int* variable);
    ~ChoiceEdit() override;

    using EditBox::text;

    int onFocus(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int onChar(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    // The variable's index is shown.
    int load() override;
    // Whatever reaches the field (a paste, Delete) gives way to the text of the choice.
    int acceptText(String& candidate, TextSelection& selection) override;

    // Each answers the number of texts.
    int addText(const char* text);
    int addTexts(const DynPtrArray<String>& list);
    // Dictionary message numbers, ended by -1.
    int addDictionaryTexts(const int* numbers);
    // Deletes the texts and loads the variable again; 0.
    int clear();
    // Shows the text (all of it selected) and makes its index the value; an index outside the texts shows
    // nothing and leaves -1. 1 when the index names a text.
    int select(int index);
    // index -1: the current text. Empty when out of range.
    String text(int index) const;
    // The following text, the first after the last one or when none is shown.
    int next();
    int textCount() const { return texts.count(); }
    int currentChoice() const { return intValue; }

private:
    void setUpChoices(int* variable);
    // The first text after the current one (wrapping, never the current one) starting with c, or -1.
    int findStartingWith(char c) const;

    DynPtrArray<String> texts{true, 32}; // owning
    int pressed = 0;
};
