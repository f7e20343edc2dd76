#pragma once
// The stored layouts of the item windows: ordered lists of ids with a caption and a flag (which tabs the
// job item window has, in which order, and which opens first; the columns of a list), the quantities
// window's layout record, and the job item window's layout file "MDETAIL.BRX".

#include "database/SelectionSet.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

// One row of a default table; the table ends with a row whose id is below 0.
struct DetailTabDefault {
    int id;
    int message;   // the caption the settings page shows
    int flag;
};

// The job item window's tabs: the parameters open first.
extern const DetailTabDefault DetailWindowTabDefaults[];

class DetailTabEntry : public Persistent {
public:
    static constexpr int32_t TypeId = 1060498;

    explicit DetailTabEntry(int32_t id = -1, const char* caption = "", int32_t flag = 0, void* data = nullptr)
        : id(id), caption(caption), flag(flag), data(data)
    {
    }
    int32_t typeId() const override { return TypeId; }
    // id, caption, flag.
    int io(Archive& archive) override;

    int32_t id;
    String caption;   // empty: the registry's caption where the list asks for one
    int32_t flag;
    void* data;       // the window showing the entry; never stored
};

class DetailTabList : public Persistent {
public:
    static constexpr int32_t TypeId = 2060498;

    DetailTabList() = default;
    ~DetailTabList() override;
    DetailTabList(const DetailTabList&) = delete;
    DetailTabList& operator=(const DetailTabList&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The count, the entries as objects and a marker written as 0. Reading drops the entries held; a
    // marker above 0 names the one flagged entry of an older file.
    int io(Archive& archive) override;

    int count() const { return entries.count(); }
    DetailTabEntry* at(int index) const { return entries.at(index); }
    int flaggedIndex() const;
    int flaggedId() const;
    void* flaggedData() const;
    int indexOfId(int id) const;
    int indexOfData(const void* data) const;
    int setDataOfId(int id, void* data);
    // Each default row (every row with all, else those the report-field registry knows) gets an entry
    // when the list has none; with all the entry's caption becomes the row's text. 0 without a table.
    int ensureDefaults(bool all);
    // A new list in table order from the same rows; entries the old list had keep their data.
    int rebuildFromDefaults(bool all);
    void fillCaptions();
    // Captions equal to the registry's go empty, so that only the user's own are stored.
    void clearDefaultCaptions();
    void assign(const DetailTabList& other);
    // Flags exactly the entry at index (none for an index out of range).
    void flagOnly(int index);
    // A click on an entry's flag: single choice flags that entry alone, otherwise its flag toggles.
    void clickFlag(int index, bool singleChoice);
    // The drop of a dragged row: the entry lands at the target's index, after it when it lay below the
    // dragged row, before it when above. False for the same row or an index out of range.
    bool moveEntry(int from, int to);

    DynPtrArray<DetailTabEntry> entries;            // owning, in display order
    const DetailTabDefault* defaults = nullptr;     // not owned, not stored

private:
    bool rowTaken(const DetailTabDefault& row, bool all) const;
};

// The item quantities window's layout record (its window gives each value its use).
class QDetailLayout : public Persistent {
public:
    static constexpr int32_t TypeId = 3060498;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    double panes[5] = {75, 25, 75, 50, 40};
    int32_t listViewKind = 3;
    String lastFolder;
    int32_t formMode = 0;
    double formPanes[5] = {75, 25, 75, 0, 75};
    int32_t modelShown = 1;
    int32_t costBarShown = 0;
    int32_t searchBarShown = 0;
    int32_t searchMode = 3;
    SelectionSet columns;   // only its terms are stored
};

// Loads "MDETAIL.BRX": the field selection, an ignored second selection and the tab list. A missing,
// foreign or damaged file leaves the defaults (the selection rebuilt from its owner, the tab list from its
// table); a file that ends early keeps what it held and rebuilds the rest. An older file (type 1) is one
// list whose flagged entries name the fields. Answers 1 for a file read in the current form.
int LoadDetailLayout(const char* path, SelectionSet& fields, DetailTabList& tabs);
// Writes the three objects; 0 when the file could not be written (the old one then stays).
int SaveDetailLayout(const char* path, SelectionSet& fields, DetailTabList& tabs);

// The class registry's creators of the layout classes.
void RegisterDetailLayoutClasses();
