#pragma once
// The rules of the item property pages that need no window: what a new item takes from the job, the
// parts' material question after a material change, the parts page's wrap-around, and how a chosen
// picture is stored.

#include "foundation/String.h"

class Job;
class JobItem;

// Whether the item is made of a material at all: it has an item object or parts of its own.
bool JobItemTakesMaterial(const JobItem& item);

// A new item's defaults: with the material shown, an item without material or gauge takes the job's
// default pair (made valid against the material table; none when the item takes no material) and so do its
// parts without one; with the quantity shown a negative quantity and the parts' negative or unlimited
// counts become 0. Answers whether anything changed.
bool PrepareNewItem(JobItem& item, const Job& job, bool materialShown, bool quantityShown);

// After the item's material changed: true (and the pair) when every non-insulation part has one and the
// same material and gauge and it differs from the item's, which the page then asks about.
bool PartsShareOtherMaterial(const JobItem& item, int& material, int& gauge);

// The parts page's next part: from the last to the first and back.
int WrappedPartIndex(int index, int count, int step);

// What the item keeps as its picture path for a chosen file: "./name.bmp" in the folder of the page's
// picture, nothing when its name is that picture's own (the default applies), the file name alone in the
// database or images folder, else the full path. Folders with or without their closing '/'.
String StoredPicturePath(const char* chosen, const char* pagePicture, const char* databaseFolder,
                         const char* imagesFolder);

#include <cstdint>
#include <functional>
#include <vector>

#include "tables/components/Insulation.h"

class Window;
class JobPart;

// The report fields of the one-item dialog's record pages: kind 1 the item, 0 its further fields, 3 its
// parts-list field.
const std::vector<int>& ItemRecordPageFields(int kind);

// What a record page shows of the fields that commit and prepareNewItem look after.
enum : uint32_t { ShowsItemNumber = 0x1, ShowsMaterial = 0x2, ShowsQuantity = 0x4, ShowsInsulation = 0x10 };
// The presence word of a field list; for new items field 330 counts as insulation too.
uint32_t ItemRecordPresence(const std::vector<int>& fieldIds, bool newItem);

// The values a record page remembers when it is made, so that its commit turns the form's edits into the
// job item's own quantity, material and insulation changes.
struct RememberedItemValues {
    explicit RememberedItemValues(const JobItem& item);
    int32_t material;
    int32_t gauge;
    int32_t quantity;
    Insulation insulation;
};

// After the sheet was accepted: the edited quantity reaches the parts through the item's quantity change
// (refused with its own message: answers 0, the quantity put back), the material through its material
// change, and changed insulation rebuilds the insulation parts. askPartsPair answers the question whether
// the parts' common pair should become the item's (null: No).
int CommitItemRecord(JobItem& item, RememberedItemValues& remembered, uint32_t presence, Window* owner,
                     const std::function<bool()>& askPartsPair);

// The parts page's texts: the state ("%s." of the check, then the nesting), the group box caption and the
// size ("w x h", "0 x 0" without a part).
String PartStateText(const JobPart& part);
String PartGroupCaption(const JobPart& part);
String PartSizeText(JobPart* part);
// Whether the part's material and gauge may change on the page, and whether its rotation and kind may.
bool PartMaterialEditable(const JobPart& part, bool materialEditable);
bool PartRotationEditable(const JobPart& part);

// The fields a new item's record page shows by default, by the kind of item.
std::vector<int> NewItemFields(const JobItem& item);

// A row of the item defaults page: its text, the default switch it shows (its place, 1-based, in the item
// default switches) and the report field the record form must know for the row to be listed (0: always).
struct ItemDefaultsRow {
    int text;
    int place;
    int field;
};
// The rows the page lists, in its order: a row only where known(field); the cost record's row also needs
// bit 0x10 of the page's option word.
std::vector<ItemDefaultsRow> ItemDefaultsRows(const std::function<bool(int)>& known, int optionWord);
// The permissions of the default item's record page from the eleven switches: name and material always,
// pallet, notes, order number, insulation and group where their switch is on.
uint32_t ItemDefaultsPermissions(const int32_t* switches);

// The item defaults page's working multi-edit list. Empty means the built-in table's defaults.
struct ItemDefaultsFieldList {
    std::vector<int> fields;
    // What the chooser starts from: the list, or the built-in defaults when it is empty.
    std::vector<int> preset() const;
    // The chooser's result. The chooser shows only the fields the form knows (known; null: all): a result
    // equal to what it was given keeps the list as it was, one equal to the defaults it shows in count and
    // order is stored as an empty list.
    void choose(const std::vector<int>& chosen, const std::function<bool(int)>& known = nullptr);
};
// The built-in multi-edit table as the chooser's catalogue: (field, on) pairs ending in 0.
const int* MultiEditCatalogue();
