#pragma once
// The specifications dialog: one specification box per duct category (rectangular, round, oval, non-duct,
// 256). Over job items each box shows the specification its items share (none where they differ) and OK
// gives every item of a box its chosen value; over five integers (the take-off defaults) it edits them.
// The slots are SpecificationSlots'.

#include "controls/FormDialog.h"
#include "jobs/CollectionItems.h"

#include <vector>

class JobItem;
class SpecComboBox;

class SpecificationsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4159;
    static const int BoxIds[SpecificationSlots::Count];

    // Per items: the items of another main category are taken out with an information box.
    SpecificationsDialog(Window* parent, const std::vector<JobItem*>& items);
    // Five values: rectangular, round, oval, non-duct and 256, each the caller's.
    SpecificationsDialog(Window* parent, int32_t* values[SpecificationSlots::Count]);

    int onInit(WindowMessage& m) override;
    int validate() override;

    const SpecificationSlots& slots() const { return working; }
    int takenOut() const { return removed; }

private:
    bool perItems;
    std::vector<JobItem*> items;
    int32_t* targets[SpecificationSlots::Count] = {};
    SpecificationSlots working;
    int given = 0;
    int removed = 0;
    SpecComboBox* boxes[SpecificationSlots::Count] = {}; // children
};
