#pragma once
// The item collection page: a collection's items listed with their quantities, and the values given to all
// of them at once (collection quantity, order number, pallet, notes). OK multiplies every quantity by the
// collection's and writes the texts where they were common or given; the collection name becomes the
// prefix of the item numbers. The rules are CollectionCommon's.

#include "controls/CaptionedDialog.h"
#include "database/SelectionSet.h"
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

class Job;
class RecordFormPanel;

// The catalogue page of the add-items request: the working item's number, order number, quantity, cost
// record, pallet and notes in a record form over the collection's common values (the job's defaults
// applied), and the member chosen by typing its name. After OK the caller takes the chosen item.
class CollectionMemberPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4189;
    enum : int { ListId = 5077, NameId = 5538, FormId = 4103 };

    // items: the caller's (not owned); job: for its item defaults (may be null).
    CollectionMemberPage(PropertySheet* sheet, const std::vector<JobItem*>& items, const char* collectionName,
                         Job* job);
    ~CollectionMemberPage() override;

    int onInit(WindowMessage& m) override;
    // The name first: it must be the file name of one of the collection's items.
    Control* firstInvalidEditField() override;
    int validate() override;

    // The member whose file name is the text (case ignored), or null.
    JobItem* memberNamed(const char* name) const;
    JobItem* selectedItem() const { return chosen; }
    JobItem& working() { return *common; }
    RecordFormPanel* form() const { return panel; }

private:
    std::vector<JobItem*> items;
    std::unique_ptr<JobItem> common;
    CollectionCommon gathered;
    String collection;
    std::vector<String> names;
    SelectionSet fields;
    JobItem* chosen = nullptr;
    Control* nameEdit = nullptr;       // child
    RecordFormPanel* panel = nullptr;  // child
};
