#pragma once
// Per tool table stem ("CT1", "BT", "MT2" ...): which lead sets of the lead table paths of that stem get
// (first, second, third, by set name) and on which side they are cut (first and second choice: 0, 1 or
// 2). Stored in TOOLDFLT.BRX in the database folder and as a section of the whole-database block.
//
// Asking for a stem the table does not know adds an entry for it, and may add the "none" set to the lead
// table. Island preparation asks from the worker threads of nesting and NC output, so every look-up and
// every addition runs under the table's one lock. The public lists are the editors' (user-interface
// thread, while no worker runs).

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <mutex>
#include <vector>

class Lead;
class LeadSet;
class LeadTable;

class ToolDefaults : public Persistent {
public:
    static constexpr int32_t TypeId = 13049902;
    static constexpr const char* FileName = "TOOLDFLT.BRX";
    static constexpr int32_t FileType = 1;

    ToolDefaults() = default;
    ToolDefaults(const ToolDefaults&) = delete;
    ToolDefaults& operator=(const ToolDefaults&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Stems, first names, first choices, second choices, second names, third names, each with its count.
    // Before writing and after reading, the three name lists are made as long as the stems: missing names
    // become the "none" set's name, surplus ones are dropped. The choice lists stay as they are.
    int io(Archive& archive) override;

    // Reads TOOLDFLT.BRX; a missing file is told only when asked. A file that ends early, even inside its
    // header, is damaged: told about and set aside before the table writes its file again. Answers 1 when
    // the file was read.
    int load(int reportMissing);
    // Refused (0) before the database has loaded or without the right to change the tables.
    int save();

    int count() const;
    // The position of the stem's entry (the stem ignoring case). A new stem gets an entry: cutting and
    // punching stems ("CT", "BT") the set-up's current lead set and default side, every other stem the
    // "none" set and 0; the "none" set is added to the lead table when it has none.
    int indexOf(const char* stem);
    // Appends an entry.
    void add(const char* stem, const char* first, const char* second, const char* third, int32_t firstChoice,
             int32_t secondChoice);
    // The stem's entry, added when new. Answers 1.
    int get(const char* stem, String& first, String& second, String& third, int32_t& firstChoice,
            int32_t& secondChoice);
    // Replaces the stem's entry, added first when new. Answers 1.
    int set(const char* stem, const char* first, const char* second, const char* third, int32_t firstChoice,
            int32_t secondChoice);

    // The lead table's set that the stem's name in the list names (exactly), the list's first name when the
    // stem has none there, the table's first set when no set bears the name; null only for an empty table.
    const LeadSet* leadSetFor(const char* stem, std::vector<String> ToolDefaults::*list);
    const LeadSet* firstLeadSet(const char* stem) { return leadSetFor(stem, &ToolDefaults::firstLeadSets); }
    const LeadSet* secondLeadSet(const char* stem) { return leadSetFor(stem, &ToolDefaults::secondLeadSets); }
    const LeadSet* thirdLeadSet(const char* stem) { return leadSetFor(stem, &ToolDefaults::thirdLeadSets); }
    // The lead of the stem's first (assignment 1) or second set for the island kind, copied into out while
    // the lock is held: what island preparation asks. False when there is no such set.
    bool leadFor(const char* stem, int assignment, int islandKind, Lead& out);

    // The stems whose first set is named so (ignoring case), joined by ",".
    String stemsUsingLeadSet(const char* name);
    // Every entry replaced by copies of the other's; the lead table stays this one's.
    void assign(const ToolDefaults& other);
    // The table whose sets the names refer to (not owned); none: the current database's.
    void setLeadTable(LeadTable* table);
    LeadTable& leadTable() const;

    std::vector<String> stems;
    std::vector<String> firstLeadSets;
    std::vector<String> secondLeadSets;
    std::vector<String> thirdLeadSets;
    std::vector<int32_t> firstChoices;    // 0, 1, 2: the side given to new paths of the stem
    std::vector<int32_t> secondChoices;

private:
    int find(const char* stem) const;
    int indexOfLocked(const char* stem);
    void addLocked(const char* stem, const char* first, const char* second, const char* third, int32_t firstChoice,
                   int32_t secondChoice);
    const LeadSet* leadSetForLocked(const char* stem, std::vector<String> ToolDefaults::*list);
    void normaliseNames();

    LeadTable* table = nullptr;   // not owned
    mutable std::mutex lock;
};

class Database;
// The database's tool defaults, once RegisterMachineTables has run.
ToolDefaults& ToolDefaultsOf(Database& database);
// The "none" lead set's name (the dictionary's "None").
const char* NoneLeadSetName();
