#pragma once
// A user's choice of report columns from a catalogue of fields that the calling window supplies (record
// panels, item detail views, list views, exports), and the sort order of job items or nest sheets by a
// list of report fields.

#include "database/RecordContext.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"

#include <cstdint>
#include <vector>

class FilterTerm;
struct HWND__;
typedef HWND__* HWND;
class JobItem;
class ReportField;

// Catalogue layouts: 0 pairs (field id, on) ending at an id <= 0; 1 groups of a caption message then
// quadruples (field id, width x 100, alignment, on) ending at an id <= 0; 2 and 5 groups of a caption
// then triples (filter mode, field id, on) ending at a filter mode < 0. Grouped tables end at a caption
// <= 0. "On" entries make the default selection.
enum : int { CatalogueNone = -1, CataloguePairs = 0, CatalogueWidths = 1, CatalogueFilters = 2, CatalogueFilters5 = 5 };

// One entry of a catalogue, whatever its layout.
struct CatalogueEntry {
    int fieldId = 0;
    int caption = 0;        // the group's caption message (grouped layouts)
    double width = 10;      // mode 1
    int alignment = 1;      // mode 1
    int filterMode = 0;     // modes 2 and 5
    bool on = false;
};
std::vector<CatalogueEntry> ReadCatalogue(const int* catalogue, int mode);

// What decides a job item's field catalogue; the job item's owner fills it in.
struct JobItemFacts {
    bool hasPartsList = false; // carries an imported parts list
    bool category32 = false;
    int itemClassId = 0;       // of its item object; 0 without one
    bool partItem = false;
    bool category16 = false;
};

class SelectionSet : public Persistent {
public:
    static constexpr int32_t TypeId = 20109801;

    SelectionSet() = default;
    ~SelectionSet() override;
    SelectionSet(const SelectionSet&) = delete;
    SelectionSet& operator=(const SelectionSet&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The columns; catalogue and mode are the owning window's to set again.
    int io(Archive& archive) override;

    void copyFrom(const SelectionSet& other);
    void setOwner(const int* table, int layout);
    // The catalogue's default columns; answers their count.
    int rebuild();
    int setFieldIds(const std::vector<int>& ids);
    int fieldIds(std::vector<int>& out) const;
    bool contains(int fieldId) const;
    bool removeField(int fieldId);
    // A catalogue field as a new column before position (appended when out of range).
    bool addField(int fieldId, int position);
    bool removeAt(int index);
    bool move(int index, int delta);
    bool allowsRepeats() const { return mode != CataloguePairs; }
    // Clears the context and binds every column to it.
    void bind();
    // The catalogue in a tree view: mode 0 every entry at the top, the others one node per group; each entry
    // carries its field id (group nodes 0). Entries the registry does not know are left out; answers the
    // entries put in. Lives with the column chooser's window code.
    int fillTree(HWND tree) const;
    // The mode-0 catalogue of a job item's detail view and own column list.
    static const int* catalogueFor(const JobItemFacts& item);

    RecordContext context;
    DynPtrArray<FilterTerm> columns; // owning, in display order
    const int* catalogue = nullptr;  // not owned, not stored
    int mode = CatalogueNone;

private:
    void deleteColumns();
};

class SortOrder {
public:
    SortOrder() = default;
    ~SortOrder();
    SortOrder(const SortOrder&) = delete;
    SortOrder& operator=(const SortOrder&) = delete;

    // Report field ids, negative for descending.
    void setKeys(const std::vector<int>& list);
    void setKeys(const int* zeroTerminated);
    // Stable: objects equal under every key keep their order of arrival. Always true.
    bool sortItems(DynPtrArray<JobItem>& items);
    bool sortSheets(DynPtrArray<Sheet>& sheets);
    bool sortSheets(std::vector<Sheet*>& sheets);

    std::vector<int> keys;
    DynPtrArray<ReportField> fields; // owning, one per key (null for an unknown id)
    RecordContext context;
    int spare = 0;

private:
    void makeFields();
    // Reorders the objects by the keys; show points the context at one object.
    void sortObjects(void** objects, int count, void (*show)(RecordContext&, void*));
};
