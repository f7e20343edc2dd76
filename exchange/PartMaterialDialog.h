#pragma once
// Gives materials to the part items an import brought in without one, group by group: every item starts in
// the right-hand list; the user moves those that take another material to the left, chooses the material
// and gauge and presses Apply, which gives it to every item on the right (and to their parts, insulation
// parts apart). The dialog closes once an Apply leaves both lists empty.

#include "controls/FormDialog.h"

#include <vector>

class JobItem;
class ListBox;
class MaterialGaugeComboBox;

class PartMaterialDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4198;
    enum : int {
        ItemMaterial = 5610,
        ItemStatus = 5613,
        ItemWaiting = 5614,
        ItemReceiving = 5615,
        ItemRight = 5616,
        ItemLeft = 5617,
        ItemApply = 5618,
        ItemAllRight = 5626,
        ItemAllLeft = 5627
    };

    // items: the caller's (not owned); count: how many items the import produced.
    PartMaterialDialog(Window* parent, int material, int gauge, std::vector<JobItem*> items, int count);

    int onInit(WindowMessage& m) override;

    // The lists' logic, also without a window. Indices are positions in the list.
    void moveToWaiting(const std::vector<int>& positions);
    void moveToReceiving(const std::vector<int>& positions);
    // Every receiving item takes the material and gauge; answers 1 when nothing is left to serve.
    int applyMaterial();
    // "%i/%i %s" with the items still listed, the import's count and message 1619.
    String statusText() const;

    int material;
    int gauge;
    std::vector<JobItem*> waiting;
    std::vector<JobItem*> receiving;

private:
    int onRight(WindowMessage& m);
    int onLeft(WindowMessage& m);
    int onAllRight(WindowMessage& m);
    int onAllLeft(WindowMessage& m);
    int onApply(WindowMessage& m);
    std::vector<int> selected(ListBox* list) const;
    void refresh();

    int itemCount;
    ListBox* waitingList = nullptr;            // children of the dialog
    ListBox* receivingList = nullptr;
    MaterialGaugeComboBox* chooser = nullptr;
};
