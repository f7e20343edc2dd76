#pragma once
// Wrappers of the system combo box bound to a program variable: the selected index, the selected item's
// data (byData) or the selected item's text. A combo can relabel the objects behind its items in place (an
// editable combo whose items carry String objects writes what the user typed back into the selected
// item's String), and it widens its drop-down list to the widest item without letting it leave the work
// area.
//
// Item data is pointer-sized: it may carry the address of a String (addStringObject). Values bound through
// byData are ints. The constructors do not load: fill the items, then load (a form dialog loads every
// control when it opens). Operations without a window answer -1 (adding, selecting) or 0 (counts, data).

#include "controls/Control.h"
#include "foundation/DynPtrArray.h"

#include <cstdint>

class DrawContext;
class EditBox;

class ComboBox : public Control {
public:
    // Dialog-item forms: unbound (int), bound to an int, bound to a String.
    ComboBox(Window* parent, int itemId);
    ComboBox(Window* parent, int itemId, int* variable);
    ComboBox(Window* parent, int itemId, String* variable);
    // Child-window forms: unbound (style unchanged), and bound, as drop-down lists.
    ComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId);
    ComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable);
    ComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable);
    ~ComboBox() override;

    using Control::onCommand;

    int onKeyDown(WindowMessage& m) override;
    int onCommand(WindowMessage& m) override;
    int recreate() override;
    unsigned setDialogCode(unsigned code) override;
    int save() override;
    int load() override;

    // The String that names the object behind an item's data; the default takes the data as the address of
    // a String (what addStringObject stores).
    virtual String* labelOf(intptr_t data);
    virtual int itemTextWidth(int index, DrawContext& context);

    // Adding: each answers the new index, -1 without window.
    int addText(const char* text) { return addString(text, 0); }
    int addString(const char* text, intptr_t data);
    // The String's text, with its address as data; the String stays the caller's.
    int addStringObject(String* object);
    int insertText(const char* text, int index) { return insertString(text, 0, index); }
    int insertString(const char* text, intptr_t data, int index);
    // Null entries are skipped; answers the number added.
    int addItems(const DynPtrArray<String>* texts);
    // The number truncated to an integer as data.
    int addValue(const char* text, double number);

    // Selecting. setCurSel remembers the index (-1 when it failed); selectIndex does not.
    int setCurSel(int index);
    int getCurSel();
    int selectIndex(int index);
    // The first item whose text equals the text without regard to case, else none; index or -1.
    int selectText(const char* text);
    // The first item carrying the data, else none; index or -1.
    int selectData(intptr_t data);
    int findData(intptr_t data);
    template <class T, class U> int onSelect(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, 273u /* WM_COMMAND */, controlId(), 1u /* CBN_SELCHANGE */);
    }
    template <class T, class U> int removeSelChange(T* target, int (U::*handler)(WindowMessage&))
    {
        return removeHandler(target, handler, 273u, controlId(), 1u);
    }
    template <class T, class U> int onDropDown(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, 273u, controlId(), 7u /* CBN_DROPDOWN */);
    }
    template <class T, class U> int onEditChange(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, 273u, controlId(), 5u /* CBN_EDITCHANGE */);
    }

    // Items. index < 0: the selection; empty when there is none.
    String itemText(int index);
    // The whole window text (the edit field's in an editable combo).
    String windowText();
    int setItemData(int index, intptr_t data);
    intptr_t itemData(int index);
    int deleteItem(int index);
    void clear();
    int count();

    void showDropDown();
    // EM_SETREADONLY on the edit field; 0 when there is none.
    int setEditReadOnly(bool on);
    // Answers the previous flag; the selection becomes the item relabelling works on.
    int setRelabel(bool on);
    // Relabels the item at the remembered index from the window text (reselect selects it again).
    // Answers 1 when it relabelled.
    int relabelSelection(bool reselect);
    void adjustDropWidth();
    static int dropButtonWidth();

    int currentIndex() const { return current; }
    bool relabels() const { return relabel != 0; }
    bool holdsData() const { return byData != 0; }
    void setByData(bool on) { byData = on ? 1 : 0; }
    EditBox* editField() const { return editChild; }

protected:
    // Wraps the combo's own edit window (drop-down styles) in an EditBox.
    void attachEdit();

private:
    void setUp();
    // The child-window forms' window, with a client edge.
    void createChild();

    int current = -1;
    int relabel = 0;
    int relabelling = 0;
    int byData = 0;
    EditBox* editChild = nullptr; // owned
};

// An editable combo box: the user may type a text of their own. An int variable holds the selected index,
// a String variable the typed text (all of it). Loads at once.
class EditComboBox : public ComboBox {
public:
    EditComboBox(Window* parent, int itemId, String* variable);
    EditComboBox(Window* parent, int itemId, int* variable);
    EditComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable);
    EditComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable);

    int save() override;
    int load() override;
};
