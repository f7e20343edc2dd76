#pragma once
// The material and gauge for the items of a batch that use material and lack one: the count of those items
// against all, and one material-and-gauge choice. OK gives the choice to each such item and to its job parts
// (insulation parts keep theirs); the items that had both keep them.

#include "controls/FormDialog.h"

#include <vector>

class ItemCollection;
class JobItem;

class MaterialGaugeDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7000;
    enum : int { ItemChoice = 7327, ItemCount = 7328, ItemLabel = 7329 };

    // items: the caller's, not owned; null entries are passed over.
    MaterialGaugeDialog(Window* owner, int material, int gauge, std::vector<JobItem*> items);
    // The items of every collection.
    MaterialGaugeDialog(Window* owner, int material, int gauge, const std::vector<ItemCollection*>& collections);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // Whether an item uses material and lacks its material or gauge.
    static bool lacksMaterial(const JobItem& item);
    // Gives the chosen material and gauge to every item that lacks one; answers how many took it.
    int applyChoice();
    // "%i/%i %s:": the items lacking, all items, and what they lack.
    String countText() const;

    int material;
    int gauge;
    std::vector<JobItem*> items;
};
