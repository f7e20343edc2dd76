#pragma once
// The silencer table: the shop's silencers and their elements, two lists by 1-based number, and the
// construction settings of the parts list. Stored in "Silencer.BRX" (file type 1) in the database folder
// and as a section of job and item files; the database's save of all tables leaves it out (its page saves
// it). On the table base (RecordTable.h): the base's records are the silencers; the elements are a second
// slot list with a none record of its own, which the merger reaches as the table's second list.

#include "database/RecordTable.h"
#include "tables/components/Silencer.h"

#include <vector>

class SilencerTable : public RecordTable<Silencer> {
public:
    static constexpr int32_t TypeId = 22030206;
    static const RecordTableInfo Info;
    static constexpr int SettingCount = 8;
    // The settings the file keeps: settings[7] lasts only while the program runs.
    static constexpr int StoredSettings = 7;
    // What the settings are for (Silencer::partsList).
    enum : int {
        SettingBodyHeight = 0, SettingClosingHeight = 1, SettingSpacerHeight = 2, SettingPieceLength = 3,
        SettingInnerWidth = 4, SettingOuterWidth = 5, SettingSpacerSize = 6, SettingFacingAllowance = 7
    };

    SilencerTable();
    ~SilencerTable() override;

    int32_t typeId() const override { return TypeId; }
    // The silencer slots, the element slots, settings 0 to 6 and the three part choices.
    int io(Archive& archive) override;
    // Reads "Silencer.BRX" with both lists emptied first; anything but a whole read leaves them empty and
    // the settings as they were.
    bool load(int reportMissing) override;

    // --- silencers: the base's records
    const Silencer* silencer(int index, bool noNone) const { return record(index, noNone); }
    int addSilencer(Silencer* silencer) { return add(silencer); }
    bool removeSilencer(int index) { return remove(index); }
    int findSilencer(const Silencer& wanted, int mode) const { return findSame(wanted, mode); }

    // --- elements: the same rules on the second list
    // The element; for an empty slot or out of range the none element (named by message 38, "*" added for
    // a number other than 0), or null with noNone.
    const SilencerElement* element(int index, bool noNone) const;
    SilencerElement* elementOrNull(int index) const { return index >= 1 ? elements.at(index - 1) : nullptr; }
    int elementCount(bool all) const;
    int addElement(SilencerElement* element) { return StoreInFreeSlot(elements, element) + 1; }
    bool removeElement(int index) { return index >= 1 && DeleteSlot(elements, index - 1); }
    int findElement(const SilencerElement& wanted, int mode) const;

    // --- the widths of all silencers
    // The silencers (0-based slot positions) offering the width; when none does, those offering the
    // nearest standard width, with approximated set and standard that width.
    void validSilencers(double width, int& approximated, double& standard, std::vector<int>& list) const;
    // The standard width of any silencer nearest to the width (the first of equals); 0 when none offers
    // one.
    double nearestStandardWidth(double width) const;
    // The text of a parts-list kind; empty for an unknown one.
    static String partKindName(int kind);

    // --- the table pattern over both lists
    // Both lists replaced by copies of the other's, slot for slot, with every setting (the eighth too).
    void assign(const SilencerTable& other);
    // Deletes its own records of both lists and takes over the other's (left empty). Answers the slots
    // before less the slots taken, both lists together.
    int takeRecords(SilencerTable& other);
    // Silencers, then elements, merged in from the origin (ignoring case). Answers the number deleted.
    int deleteByOrigin(const char* origin);
    // The origins of silencers and of elements, then the record and empty-slot counts of both lists.
    int checkReport(DatabaseCheckReport& report) const;
    // Every silencer's number, then every element's, through the merger; answers how many.
    int addAllToMerger(DatabaseMerger& merger) override;
    // The merger's questions of either list (MergeRequest::list).
    int findMatch(const RecordTable& source, int index, const MergeRequest& request) const override;
    int addCopy(const RecordTable& source, int index, const MergeRequest& request) override;
    // Names the none records of both lists; the start-up runs it again once the dictionary is open.
    void nameNoneRecords();

    double settings[SettingCount] = {0, 0, 0, 0, 0, 0, 0, 0};
    int32_t partMaterial = 0;   // the material and gauge of the closing pieces
    int32_t partGauge = 0;
    int32_t partOption = 0;     // body pieces of category 3 rather than 6

private:
    DynPtrArray<SilencerElement> elements;   // owned; empty slots keep the numbers behind them
    SilencerElement noneElement;
    SilencerElement missingElement;
};

// The database's silencer table; null while it has none (the table is not registered).
SilencerTable* SilencersOf(Database& database);

// Registers the silencer classes with the type registry and the table with the database, and gives the
// item model its silencer parts. Part of the start-up.
void RegisterSilencerTable();
