// The tool defaults: TOOLDFLT.BRX built by hand and normalised, the entries new stems get, the lead sets
// they name, two threads adding stems at once, and island preparation taking a path's leads from them.

#include "GoldenBytes.h"

#include "database/Setup.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/tests/IslandTestKit.h"
#include "tables/machines/LeadTable.h"
#include "tables/machines/ToolDefaults.h"

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

using namespace machinetest;

namespace {

// The parameters stand in the order of the file: both choice lists lie between the first names and
// the second. The lists may differ in length, which is how uneven files are made.
Bytes ToolDefaultsFile(std::initializer_list<const char*> stems, std::initializer_list<const char*> first,
                       std::initializer_list<int32_t> firstChoices, std::initializer_list<int32_t> secondChoices,
                       std::initializer_list<const char*> second, std::initializer_list<const char*> third)
{
    Bytes part;
    part.add(Strings(stems)).add(Strings(first)).add(Ints(firstChoices)).add(Ints(secondChoices)).add(Strings(second))
        .add(Strings(third));
    return Header(ToolDefaults::FileType).add(Block(ToolDefaults::TypeId, {part}));
}

class ToolDefaultsTest : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        // Marks the database as loaded without reading anything, so a test starts from just the
        // sets added here.
        db->loaded = 1;
        leads = &LeadsOf(*db);
        defaults = &ToolDefaultsOf(*db);
        defaults->setLeadTable(leads);
        // Sets 0, 1 and 2 in this order; the tests compare against these positions.
        for (const char* name : {"Plasma", "Fine", "Thick"})
            leads->insertSet(new LeadSet(name), -1);
    }

    // Counts without regard to case, so a second none set in other letters would be noticed too.
    int noneSets() const
    {
        int n = 0;
        for (const LeadSet* set : leads->sets)
            n += set->name.equalsNoCase(NoneLeadSetName()) ? 1 : 0;
        return n;
    }

    LeadTable* leads = nullptr;
    ToolDefaults* defaults = nullptr;
};

TEST_F(ToolDefaultsTest, TheFileIsNormalisedToTheStemsAndThenRoundTrips)
{
    const char* none = NoneLeadSetName();
    // Three stems with two first names, two second choices and four second names, so one file
    // holds lists that are too short, too long and just right.
    put(ToolDefaults::FileName, ToolDefaultsFile({"CT1", "BT", "DT2"}, {"Plasma", "Fine"}, {1, 2, 0}, {0, 1},
                                                 {"A", "B", "C", "D"}, {"X", "Y", "Z"}));
    ASSERT_EQ(defaults->load(1), 1);
    ASSERT_EQ(defaults->stems.size(), 3u);
    EXPECT_STREQ(defaults->firstLeadSets[2].c_str(), none) << "the missing first name is the none set's";
    ASSERT_EQ(defaults->secondLeadSets.size(), 3u) << "the fourth second name is lost";
    EXPECT_STREQ(defaults->secondLeadSets[2].c_str(), "C");
    EXPECT_EQ(defaults->secondChoices.size(), 2u) << "the choice lists stay as read";

    // What saving must give: the name lists at the length of the stems, the second choices still
    // two long.
    Bytes normalised = ToolDefaultsFile({"CT1", "BT", "DT2"}, {"Plasma", "Fine", none}, {1, 2, 0}, {0, 1},
                                        {"A", "B", "C"}, {"X", "Y", "Z"});
    ASSERT_EQ(defaults->save(), 1);
    EXPECT_EQ(bytesOf(ToolDefaults::FileName), AsString(normalised));

    // A separate object reads the normalised file, so equal bytes show that normalising it once
    // more changes nothing.
    ToolDefaults again;
    ASSERT_EQ(again.load(1), 1);
    ASSERT_EQ(again.save(), 1);
    KeepForCmp("tool-defaults", AsString(normalised), bytesOf(ToolDefaults::FileName));
    EXPECT_EQ(messages.count(), 0u);

    // The second choice of the third stem was never stored: it reads as 0, and a new stem's choices land
    // in its own place.
    String a, b, c;
    int32_t firstChoice = -1, secondChoice = -1;
    defaults->get("DT2", a, b, c, firstChoice, secondChoice);
    EXPECT_EQ(secondChoice, 0);
    // The second choices are two long while the new stem goes to place 3. The list has to be
    // filled up to that place first; a plain append would put the 1 at place 2, under DT2.
    defaults->set("MT9", "Fine", "Fine", "Fine", 2, 1);
    EXPECT_EQ(defaults->indexOf("MT9"), 3);
    EXPECT_EQ(defaults->secondChoices[3], 1);

    // A missing file is quiet.
    DeleteFileA(path(ToolDefaults::FileName).c_str());
    EXPECT_EQ(defaults->load(0), 0);
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ToolDefaultsTest, AFileCutAnywhereIsSetAsideNeverLoadedShort)
{
    // The header alone is one of the cuts: it holds no table, not an empty one.
    Bytes whole = ToolDefaultsFile({"CT1", "BT"}, {"Plasma", "Fine"}, {1, 2}, {0, 1}, {"A", "B"}, {"X", "Y"});
    ToolDefaults read;
    // The two lambdas let the helper load and save the same object for each cut. Afterwards it
    // holds the whole file's entries, which the checks below read.
    expectEveryCutSetAside(ToolDefaults::FileName, whole, [&] { return read.load(0); }, [&] { return read.save(); });
    ASSERT_EQ(read.stems.size(), 2u);
    EXPECT_STREQ(read.stems[1].c_str(), "BT");
    EXPECT_STREQ(read.thirdLeadSets[1].c_str(), "Y");
}

TEST_F(ToolDefaultsTest, WhatANewStemGets)
{
    ::Setup& setup = db->setup();
    // Set 1 is Fine, and 2 is the default side: the pair new cutting and punching stems are
    // expected to get.
    setup.currentLead = 1;
    setup.defaultCompensation = 2;
    defaults->add("CT1", "Thick", "Fine", "Plasma", 1, 2);

    // A null first name stands for the none set, whose name is not a constant of the table.
    struct Case {
        const char* stem;
        int position;
        const char* first;
        int32_t firstChoice;
    };
    // The order matters: each unknown stem is appended, so its position is the number of stems
    // before it.
    const Case cases[] = {
        {"ct1", 0, "Thick", 1},         // case is ignored: the stored entry
        {"BT3", 1, "Fine", 2},          // punching: the current set and the default side
        {"CT7", 2, "Fine", 2},
        {"DT1", 3, nullptr, 0},         // anything else: the none set and 0
        {"MT", 4, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        // This is no mere lookup: a stem not yet held is added by it, and the following get finds
        // that entry.
        EXPECT_EQ(defaults->indexOf(c.stem), c.position);
        String first, second, third;
        int32_t firstChoice = -1, secondChoice = -1;
        EXPECT_EQ(defaults->get(c.stem, first, second, third, firstChoice, secondChoice), 1);
        EXPECT_STREQ(first.c_str(), c.first ? c.first : NoneLeadSetName());
        EXPECT_EQ(firstChoice, c.firstChoice);
        // Position 0 is the entry stored above with its own names; the none set and 0 hold for the
        // new ones.
        if (c.position > 0) {
            EXPECT_STREQ(second.c_str(), NoneLeadSetName());
            EXPECT_STREQ(third.c_str(), NoneLeadSetName());
            EXPECT_EQ(secondChoice, 0);
        }
    }
    EXPECT_EQ(defaults->count(), 5);
    EXPECT_EQ(noneSets(), 1) << "the none set was added once, when the first new stem came";
    // The three named sets and the one none set.
    EXPECT_EQ(leads->count(), 4);

    // A current set outside the table: the table's first set.
    setup.currentLead = 9;
    String first, second, third;
    int32_t c1 = 0, c2 = 0;
    defaults->get("BT9", first, second, third, c1, c2);
    EXPECT_STREQ(first.c_str(), "Plasma");

    // The name is matched without regard to case and the stems come in list order. CT1 names Fine
    // as its second set and is not listed: the first set alone counts.
    EXPECT_STREQ(defaults->stemsUsingLeadSet("fine").c_str(), "BT3,CT7");
    EXPECT_STREQ(defaults->stemsUsingLeadSet("Nothing").c_str(), "");
}

TEST_F(ToolDefaultsTest, TheSetsANameLeadsTo)
{
    // The first entry matters beyond itself: an empty name elsewhere falls back to the name at the
    // head of the same list. For first sets that is Thick, for second sets it is empty.
    defaults->add("CT1", "Thick", "", "Gone", 0, 0);
    defaults->add("CT2", "", "Fine", "", 0, 0);
    defaults->add("CT3", "fine", "Plasma", "Thick", 0, 0);
    EXPECT_EQ(defaults->firstLeadSet("CT1"), leads->set(2));
    EXPECT_EQ(defaults->secondLeadSet("CT1"), leads->set(0))
        << "an empty name, and the list's first is empty too: the table's first set";
    EXPECT_EQ(defaults->thirdLeadSet("CT1"), leads->set(0)) << "a name no set bears: the table's first set";
    EXPECT_EQ(defaults->firstLeadSet("CT2"), leads->set(2)) << "the list's first name";
    // An unmatched name goes straight to the table's first set. By way of the list's first name it
    // would have ended at Thick, set 2.
    EXPECT_EQ(defaults->firstLeadSet("CT3"), leads->set(0)) << "names match exactly";
    EXPECT_EQ(defaults->thirdLeadSet("CT3"), leads->set(2));

    ToolDefaults copy;
    copy.setLeadTable(leads);
    // Copies the entries, while both objects go on looking up names in the same lead table.
    copy.assign(*defaults);
    EXPECT_EQ(copy.count(), 3);
    EXPECT_EQ(copy.secondLeadSet("CT2"), leads->set(1));
    copy.set("CT2", "Plasma", "Plasma", "Plasma", 1, 1);
    EXPECT_EQ(defaults->secondLeadSet("CT2"), leads->set(1)) << "the copy is the editor's own";

    // Left to the end, since the checks above compare against pointers to these sets.
    leads->clearSets();
    LeadTable empty;
    ToolDefaults nothing;
    // With no set in the table there is no first one to fall back to, so the lookup has to create
    // one to return something.
    nothing.setLeadTable(&empty);
    EXPECT_NE(nothing.firstLeadSet("CT1"), nullptr) << "the new stem brought the none set";
    EXPECT_EQ(empty.count(), 1);
}

// Island preparation asks from the workers of nesting: two of them asking for the same new stems at once
// leave one entry per stem and one none set.
TEST_F(ToolDefaultsTest, TwoThreadsAskingForNewStemsLeaveOneEntryEach)
{
    // Enough stems for the threads to overlap. One counts up and the other down, so both ask for
    // all 400 and each adds stems the other has yet to reach.
    const int stems = 400;
    auto ask = [&](bool forwards) {
        for (int i = 0; i < stems; ++i) {
            int n = forwards ? i : stems - 1 - i;
            // Odd numbers give cutting stems and even ones drilling stems, so both ways of filling
            // a new entry run side by side.
            std::string stem = (n % 2 ? "CT" : "DT") + std::to_string(n);
            // A failure is recorded without ending the loop, so the thread still asks for its
            // remaining stems.
            if (!defaults->firstLeadSet(stem.c_str()))
                ADD_FAILURE() << stem;
        }
    };
    std::thread one(ask, true);
    std::thread two(ask, false);
    // Both threads must be done before the lists are read, as the checks below go straight to the
    // fields.
    one.join();
    two.join();
    ASSERT_EQ(defaults->count(), stems);
    std::vector<std::string> seen;
    for (const String& stem : defaults->stems)
        seen.push_back(stem.c_str());
    // unique drops neighbours only, so equal stems have to be brought together first.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "no stem twice";
    // The lists run parallel to the stems; an addition interrupted halfway would leave them at
    // different lengths.
    EXPECT_EQ(defaults->firstLeadSets.size(), std::size_t(stems));
    EXPECT_EQ(defaults->firstChoices.size(), std::size_t(stems));
    EXPECT_EQ(noneSets(), 1);
}

// The layer lead hook, filled at registration: a path's stem chooses the set, the island's kind the lead.
TEST_F(ToolDefaultsTest, IslandsTakeTheLeadsOfTheirStem)
{
    RegisterMachineTables();   // other tests' lead shapers empty the hook on leaving
    ASSERT_NE(TheGeometryHooks().layerLead, nullptr);
    // The lengths 5, 3 and 8 all differ, so a lead taken from the wrong set or the wrong kind of
    // island is recognised.
    LeadSet& plasma = *leads->set(0);
    plasma.outerLead.inKind = 1;
    plasma.outerLead.inLength = 5;
    plasma.innerLead.inKind = 1;
    plasma.innerLead.inLength = 3;
    LeadSet& fine = *leads->set(1);
    fine.outerLead.inKind = 4;
    fine.outerLead.inLength = 8;
    defaults->add("CT1", "Plasma", "Fine", "", 0, 0);

    std::unique_ptr<Island> outer(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    // The stem is read from the path's name, so it has to be set before the leads are applied.
    outer->path(0)->name = "CT1";
    outer->applyLayerLeads();
    EXPECT_EQ(outer->lead.inKind, 1);
    EXPECT_DOUBLE_EQ(outer->lead.inLength, 5);
    // Same stem and same set as the outer island; the kind alone turns the length from 5 to 3.
    std::unique_ptr<Island> hole(PolygonIsland(IslandInner, SquareCorners(40, 40, 20, false)));
    hole->path(0)->name = "CT1";
    hole->applyLayerLeads();
    EXPECT_DOUBLE_EQ(hole->lead.inLength, 3);

    Lead second;
    // The number picks which of the stem's sets is used: 2 leads to Fine, whose outer lead has
    // kind 4.
    ASSERT_TRUE(TheGeometryHooks().layerLead("CT1", 2, IslandOuter, second));
    EXPECT_EQ(second.inKind, 4);

    // A drilling stem gets the none set: no leads.
    std::unique_ptr<Island> drilled(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    // DT1 is not held yet, so asking for its leads adds it on the way. The island must keep its
    // single path.
    drilled->path(0)->name = "DT1";
    drilled->applyLayerLeads();
    EXPECT_EQ(drilled->lead.inKind, 0);
    EXPECT_EQ(drilled->pathCount(), 1);
}

}  // namespace
