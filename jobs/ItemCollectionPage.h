#pragma once
// The item collection page: a collection's items listed with their quantities, and the values given to all
// of them at once (collection quantity, order number, pallet, notes). OK multiplies every quantity by the
// collection's and writes the texts where they were common or given; the collection name becomes the
// prefix of the item numbers. The rules are CollectionCommon's.

#include "controls/CaptionedDialog.h"
#include "jobs/CollectionItems.h"

#include <memory>
#include <vector>

class JobItem;
class ListBox;
class PropertySheet;

class ItemCollectionPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4097;
    enum : int { ListId = 5077, NameId = 4886, QuantityId = 4885, OrderId = 4890, PalletId = 5033, NotesId = 4891 };

    // items: the caller's (not owned); selectedIndex (may be null) receives the chosen row after OK, -1 none.
    ItemCollectionPage(PropertySheet* sheet, const std::vector<JobItem*>& items, const char* collectionName,
                       int* selectedIndex);
    ~ItemCollectionPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    // The common values into the items (what OK does); a second call does nothing.
    void applyCommon();
    bool wasApplied() const { return applied; }

    JobItem& working() { return *common; }
    const CollectionCommon& commonValues() const { return gathered; }

private:
    std::vector<JobItem*> items;
    std::unique_ptr<JobItem> common;
    CollectionCommon gathered;
    String name;
    int quantity = 1;
    int chosen = -1;
    int* selectedIndex;
    bool applied = false;
    ListBox* list = nullptr; // child
};
