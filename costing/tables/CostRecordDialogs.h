#pragma once
// The two dialogs of the difficulty records page: one record's fields, and the records put in order.

#include "controls/FormDialog.h"
#include "costing/tables/CostRecordOrdering.h"
#include "tables/materials/CostTable.h"

class ListBox;
class ImageButton;

class CostRecordDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2119;
    enum : int { ItemName = 3368, ItemNumber = 3057, ItemFactor = 3058, ItemText = 3423, ItemExtra = 3452,
                 ItemColour = 3369 };

    // A null table is the database's cost table. The record is written only on OK.
    CostRecordDialog(Window* parent, CostRecord* record, bool isNew, bool readOnly, CostTable* table);

    int onInit(WindowMessage& m) override;
    int validate() override;

    CostRecord& working() { return copy; }

    // What OK does once the fields passed: when the number moved and the numbers ran without a gap, ask
    // whether the others follow (Yes: they move to keep the sequence closed); then the record takes the
    // edited fields.
    static void commit(CostTable& table, CostRecord& target, const CostRecord& edited, int oldNumber);

private:
    CostRecord copy;
    CostRecord* target;
    int oldNumber;
    CostTable* table;
    bool isNew;
    bool readOnly;
};

class CostRecordOrderDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2079;
    enum : int { ItemList = 3103, ItemUp = 3104, ItemDown = 3105 };

    explicit CostRecordOrderDialog(Window* parent, CostTable* table);

    int onInit(WindowMessage& m) override;
    int validate() override;

    CostRecordOrder& order() { return list; }
    int selection() const { return selected; }

private:
    void refill();
    void followSelection();
    int onUp(WindowMessage& m);
    int onDown(WindowMessage& m);
    int onSelect(WindowMessage& m);

    CostTable* table;
    CostRecordOrder list;
    int selected = 0;
    ListBox* box = nullptr;
};
