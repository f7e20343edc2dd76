#pragma once
// What the cost editor tests share: a scratch database folder with the cost and notes tables registered
// and loaded, the built dictionary, the user's rights as the test sets them, and the older notes files made
// by make_note_inf.py.

#include "database/tests/DatabaseTestKit.h"
#include "database/DatabaseHooks.h"
#include "framework/User.h"
#include "framework/tests/ModalScript.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/NoteTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>

#include <string>

namespace costtablestest {

class CostTablesTest : public dbtest::DatabaseFolderTest {
protected:
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static const bool registered = (RegisterCostTable(), RegisterNoteTable(), RegisterParameterSetClasses(), true);
        (void)registered;
        OpenTestDictionary();
        db->loaded = 1;
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
        costs().reset();
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        DatabaseFolderTest::TearDown();
    }
    CostTable& costs() { return *CostsOf(*db); }
    NoteTable& notes() { return *NotesOf(*db); }
    void withoutRight2() { TheUser().rights = RightsAll & ~2u; }
    // Records named "R1" ... numbered as given (0 leaves a slot empty).
    void addRecords(std::initializer_list<int> numbers)
    {
        for (int number : numbers) {
            const int index = costs().addNew();
            if (number == 0) {
                costs().remove(index);
                continue;
            }
            CostRecord* record = costs().record(index, true);
            record->number = number;
            record->name.format("R%i", number);
        }
    }
    // The numbers of the records in slot order (-1 for an empty slot).
    std::vector<int> numbers()
    {
        std::vector<int> out;
        for (int i = 1; i <= costs().recordSlots(); ++i) {
            const CostRecord* record = costs().record(i, true);
            out.push_back(record ? record->number : -1);
        }
        return out;
    }
    // An older notes file of the fixtures, as the database folder's "Note.inf".
    void useNoteInf(const char* fixture)
    {
        std::string from = std::string(BINARY_DIR "/costing/tables/inf/") + fixture;
        ASSERT_TRUE(CopyFileA(from.c_str(), path("Note.inf").c_str(), FALSE)) << from;
    }
};

}  // namespace costtablestest
