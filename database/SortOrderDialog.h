#pragma once
// Edits the keys of a sort order: the fields that may be chosen on the left, the chosen keys on the right
// (negative for descending), buttons to add, remove, move and reverse a key. The reverse button shows the
// selected key's direction in its picture and tooltip. A dialog of its own, or a page of a sheet.

#include "controls/CaptionedDialog.h"

#include <windows.h>

#include <vector>

class ListBox;
class PushButton;
class ToolTip;

class SortOrderDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4126;
    enum : int {
        ItemAvailable = 5144,
        ItemKeys = 5145,
        ItemAdd = 5146,
        ItemRemove = 5147,
        ItemUp = 5148,
        ItemDown = 5149,
        ItemAvailableLabel = 5150,
        ItemKeysLabel = 5151,
        ItemReverse = 5280
    };
    enum : int { AscendingBitmap = 4146, DescendingBitmap = 4147 };

    // available: the field ids that may be chosen, ended by 0. OK copies the chosen keys into keys.
    SortOrderDialog(Window* parent, std::vector<int>& keys, const int* available, const char* caption);
    // The page form: the sheet's OK copies the chosen keys into keys; the page has no buttons of its own.
    SortOrderDialog(PropertySheet* sheet, const char* caption, std::vector<int>& keys, const int* available);
    ~SortOrderDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    const std::vector<int>& chosenKeys() const { return working; }
    // The reverse button's tooltip for the selected key (empty without one).
    String reverseTip() const;

private:
    int onAdd(WindowMessage& m);
    int onRemove(WindowMessage& m);
    int onUp(WindowMessage& m);
    int onDown(WindowMessage& m);
    int onReverse(WindowMessage& m);
    int onSelection(WindowMessage& m);
    void fillKeys(int select);
    void updateButtons();
    int selectedKey() const;

    std::vector<int>& keys;
    std::vector<int> working;
    const int* available;
    String caption;
    bool page = false;
    ListBox* availableList = nullptr; // children of the dialog
    ListBox* keyList = nullptr;
    PushButton* reverseButton = nullptr;
    ToolTip* tip = nullptr;           // owned
    HICON directionIcons[2] = {};     // owned: ascending, descending
    std::vector<HICON> buttonIcons;   // owned
};
