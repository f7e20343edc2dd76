#pragma once
// A closed drop-down list that looks like a drop-down-list combo box but shows its choices in the report
// list, in a popup under the control: rows may gather under collapsible group rows, and typing searches
// them. Bound to an int that holds the chosen row's data value (not its index): table editors pick a
// record of another table with it, the records grouped by kind and each row's data its record number.
//
// The window is a "COMBOBOX" whose own procedure is set aside: the control paints the field and the drop
// button (themed when visual styles are on) and handles mouse and keys itself. Selection changes reach
// the parent as WM_COMMAND (id, CBN_SELCHANGE) with the control's handle, as a combo box sends them.

#include "controls/Control.h"
#include "controls/Panel.h"

class LayoutRule;
class OneShotTimer;
class ReportListView;
class ReportRow;

// The borderless popup that carries the list and can draw a half-tone shadow at its right and bottom.
class DropDownPanel : public Panel {
public:
    DropDownPanel(Window* owner, int shadowSize);

    // The window's client rectangle less the shadow at the right and the bottom.
    void clientRect(IntRect& out) override;
    void contentRect(IntRect& out) override;
    int eraseBackground(WindowMessage& m) override;

    // Answers the previous size; a shown panel is hidden meanwhile and shown again.
    int setShadowSize(int n);
    int shadowSize() const { return shadow; }

    bool shadowOn = true;

private:
    int shadow;
};

class DropListEditor : public Control {
public:
    static constexpr int ListId = 1228;
    static constexpr int DefaultDropRows = 10;
    static constexpr unsigned CloseDelay = 200;

    // Dialog-item form.
    DropListEditor(Window* dialog, int itemId, int* variable, bool collapsible);
    // Child form: the rule's rectangle sets the control's top and width; a rectangle taller than twice the
    // control's height also sets how far the list drops.
    DropListEditor(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable, bool collapsible);
    ~DropListEditor() override;

    using Control::onCommand;
    using Control::onNotify;

    // Window and control operations.
    void onDestroy() override;
    void setRect(const IntRect& r, bool repaint) override;
    int onFocus(WindowMessage& m) override;
    int paint(WindowMessage& m) override;
    int onEraseBackground(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int onMouseWheel(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    int save() override;
    int load() override;

    // Rows and groups (key -1: no group).
    void addItem(const char* text, int groupKey, int data);
    void addGroup(const char* text, int key);
    int hasGroup(int key);
    void clear();
    // The data value of the one selected non-group row, else -1.
    int selectedData();
    // The first row (in insertion order) carrying the value becomes current; nothing when none does.
    void selectData(int value, bool notify);
    // The first-column text of the first row carrying the value (-1: the selected value); empty when none.
    String itemText(int value);

    void open();
    void close();
    void toggle();
    bool isOpen() const { return !closed; }

    ReportListView* listView() const { return list; }
    DropDownPanel* popupPanel() const { return popup; }
    int dropHeight() const { return dropHeightValue; }
    int listWidth() const { return listWidthValue; }

private:
    void initialise(bool collapsible);
    // The first row in insertion order carrying the value; null when none does.
    ReportRow* rowOfValue(int value);
    // The control's rectangle from a given one; sets dropHeight when the given one is tall.
    IntRect controlRect(const IntRect& given);
    int controlHeight();
    void place();
    int onListSelection(WindowMessage& m);
    int onKeyMessage(WindowMessage& m);
    int onListKey(WindowMessage& m);
    int onListClick(WindowMessage& m);
    int onListFocusLost(WindowMessage& m);
    int onPopupActivate(WindowMessage& m);
    int onTopEnterSizeMove(WindowMessage& m);
    int onTopExitSizeMove(WindowMessage& m);
    int onTopSize(WindowMessage& m);
    static int onCloseTimer(void* self);
    bool focusInside();
    void notifyParent();
    void releaseTopLevel();

    DropDownPanel* popup = nullptr;   // a child window, deleted with the children
    ReportListView* list = nullptr;   // a child of the popup
    bool collapsibleGroups = false;
    OneShotTimer* closeTimer = nullptr; // owned
    int listWidthValue = 0;
    unsigned savedDialogCode = 0;
    int dropHeightValue = 0;
    int lastData = -1;
    int busy = 0;
    bool closed = true;
    int moving = 0;
    Window* topLevel = nullptr;       // whose move and size messages the control watches
};
