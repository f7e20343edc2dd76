#pragma once
// How a new supplier item or time record is made: blank, a copy of the current record, or a copy of a
// supplier item chosen from every supplier's list; with the copy cleared and resized when asked. The
// rules of the answer are NewRecordChoice's (PriceTableEditing.h).

#include "controls/FormDialog.h"
#include "tables/materials/PriceTableEditing.h"

#include <utility>
#include <vector>

class CheckBox;
class ListBox;
class RadioGroup;
class SpinEdit;
class SupplierItem;
class SupplierTable;
class TimeRecord;

class NewRecordDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4131;
    enum : int {
        ItemGroup = 5194, ItemBlank = 5190, ItemCopyCurrent = 5191, ItemCopyItem = 5192, ItemList = 5193,
        ItemClear = 5288, ItemSize = 5289, ItemColumns = 5290, ItemRows = 5291
    };

    // suppliers: not owned; null: the current database's. current: may be null.
    NewRecordDialog(Window* owner, const SupplierTable* suppliers, const SupplierItem* current);
    NewRecordDialog(Window* owner, const SupplierTable* suppliers, const TimeRecord* current);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // After OK: the answer, and the supplier item chosen in mode 2 (null otherwise).
    NewRecordChoice choice;
    const SupplierItem* chosenItem = nullptr;
    // The list's (supplier, item) pairs, in its order.
    const std::vector<std::pair<int, int>>& listedItems() const { return items; }

private:
    int onChange(WindowMessage& m);
    void update(bool sizesFromSource);
    void collectItems();

    const SupplierTable* suppliers;   // not owned
    const SupplierItem* currentItem = nullptr;
    const TimeRecord* currentRecord = nullptr;
    std::vector<std::pair<int, int>> items;
    int mode = NewRecordChoice::Blank;
    int clearFlag = 1;
    int sizeFlag = 0;
    int columns = 1;
    int rows = 1;
    int listed = 0;
    RadioGroup* modes = nullptr;   // children of the dialog
    ListBox* list = nullptr;
    CheckBox* clearBox = nullptr;
    CheckBox* sizeBox = nullptr;
    SpinEdit* columnEdit = nullptr;
    SpinEdit* rowEdit = nullptr;
};
