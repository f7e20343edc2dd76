#pragma once
// The window-free core of the item properties dialog on several job items: the gather step makes one
// working job item holding the values the items share (a "mixed" marker where they differ) and narrows the
// edit permissions; the apply step writes back, field by field in a fixed order, only what the user gave.
// A marker left untouched never reaches an item, so editing two items never levels their differences.

#include <cstdint>
#include <memory>
#include <vector>

class JobItem;
class Window;

// Edit permission bits handed to the record form and the parts page.
enum : uint32_t {
    EditItemNumber = 0x1,        // field 20
    EditMaterial = 0x2,          // field 5
    EditQuantity = 0x4,          // field 29
    EditInsulation = 0x10,       // fields 9 and 330
    EditOrderNumber = 0x40,      // field 17
    EditNotes = 0x100,           // field 8
    EditUnnestedOnly = 0x200,    // the record form's fields that nested parts freeze
    EditPallet = 0x800,          // field 174
    EditField359 = 0x2000,
    EditRotation = 0x4000,       // field 386
    EditCatalogueOnly = 0x20000, // the record form's fields of catalogue-state items
    EditEverything = 0xFFFFFFFFu
};

// The mixed markers the working item holds where the items disagree.
constexpr int32_t MixedQuantity = -100000;
constexpr int32_t MixedMaterial = -2;
constexpr int32_t MixedItemType = 11;
constexpr double MixedAngle = -360.0;
constexpr double MixedSize = 1000000.0;
// Field 27 when no item has a non-round first end: there is no second offset to edit.
constexpr double NoSecondOffset = 2147483647.0;

// One job-item property edited on several items.
struct MultiEditField {
    int32_t fieldId = 0;
    int32_t enabled = 1; // 0: shown, never written back
    int32_t common = 1;  // 0: the items disagree and the working item holds the marker
};

// The built-in multi-edit table as (field, on by default) pairs in dialog order.
struct MultiEditDefault {
    int32_t fieldId;
    bool on;
};
const std::vector<MultiEditDefault>& BuiltInMultiEditTable();
// The table's default-on fields, in order.
std::vector<int> DefaultMultiEditFields();
// What the item defaults page stores for a chosen list: empty when it equals the defaults in count and order.
std::vector<int> StoredMultiEditFields(const std::vector<int>& chosen);

// The permissions of the one-item dialog: material, insulation and nested-only fields withdrawn where
// nested parts hold them.
uint32_t NarrowOneItemPermissions(const JobItem& item, uint32_t permissions);

class ItemMultiEdit {
public:
    // items: not owned, at least one. databaseList: the database's own list (empty: the built-in defaults).
    ItemMultiEdit(const std::vector<JobItem*>& items, uint32_t permissions, const std::vector<int>& databaseList);
    ~ItemMultiEdit();
    ItemMultiEdit(const ItemMultiEdit&) = delete;
    ItemMultiEdit& operator=(const ItemMultiEdit&) = delete;

    JobItem& working() { return *workingItem; }
    uint32_t permissions() const { return editPermissions; }
    const std::vector<MultiEditField>& fields() const { return table; }
    MultiEditField* field(int fieldId);
    // The field list of the working item's record page, unknown fields included (the record form drops them).
    std::vector<int> fieldIds() const;
    const std::vector<int>& allowedItemTypes() const { return itemTypes; }

    // Writes the edited values into every item in list order; the window owns any message (may be null).
    void apply(Window* window);

private:
    void gather();
    void gatherValues();
    bool usable(int fieldId) const;
    void disable(int fieldId);
    void applyTo(JobItem& item, Window* window);

    std::vector<JobItem*> items;
    std::unique_ptr<JobItem> workingItem;
    std::vector<MultiEditField> table;
    std::vector<int> itemTypes;
    uint32_t editPermissions;
};
