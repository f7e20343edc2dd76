// The splitter table: its file against the layout built by hand, older records (a fixing size of 0, no
// positions), the blade positions by size, the printed record and the item model's look-ups.

#include "StiffeningTestKit.h"

#include "items/model/ItemModelHooks.h"

using namespace stiffeningtest;

namespace {

// Checks the splitter table from its file to its printout. The expected bytes come from a plain
// struct that writes the layout field by field, so a change in the production writer shows up as a
// byte difference. Rows of blade positions are built twice, once as stored data and once through
// the live parameter set, and the two must give the same file. The tests work on the fixture's
// database and folder, and reload into a second table or the same one to prove that values come
// from disk. The remaining tests compute blade positions, print records and compare clones that
// differ in one respect.
class SplitterTableTest : public StiffeningFolderTest {};

// The defaults must equal those of a newly constructed Splitter: the "Merged" record below sets
// only name, origin and inPercent here, yet its block has to match the saved bytes. A changed
// constructor default therefore needs the same change here.
struct SplitterBytes {
    const char* name = "Blade";
    double endFold1 = 0, endFold2 = 0, endClearance = 0, maxPitch = 100, fixingSize = -1002;
    int32_t makePart = 0;
    double minAngle = 45, minRatio = 0, timeEach = 0, timePerLength = 0;
    int32_t fixingAncillary = 0;
    double fixingSpacing = 100;
    int32_t costA = 0;
    double endDistance = 0;
    int32_t coverExtensions = 0;
    // False gives the older shape: the flag is still written, as 0, and no set follows it.
    bool withPositions = true;
    std::vector<SetRow> rows;
    int32_t inPercent = 1;
    const char* origin = "";
    int32_t colour = 2;
    const char* lineType = "";

    // The order and width of these calls are the file layout. Exchanging an i32 with an f64, or
    // moving a field, shifts everything after it, so new fields cannot simply be slotted in where
    // they read best.
    Bytes block() const
    {
        Bytes fixed;
        fixed.str(name).f64(endFold1).f64(endFold2).f64(endClearance).f64(maxPitch).f64(fixingSize).i32(makePart);
        fixed.f64(minAngle).f64(minRatio).f64(timeEach).f64(timePerLength).i32(fixingAncillary).f64(fixingSpacing);
        fixed.i32(costA).f64(endDistance).i32(coverExtensions);
        Bytes rest;
        // The flag is written in both cases because a reader needs it to know whether a set comes
        // next or inPercent does.
        rest.i32(withPositions ? 1 : 0);
        if (withPositions)
            rest.add(ParameterSetBlock(Splitter::PositionsSetKind, rows));
        rest.i32(inPercent).str(origin).i32(colour).str(lineType);
        return Block(Splitter::TypeId, {fixed, rest});
    }
};

// A row of blade positions as the set stores it: the size limit, the blade count and the positions.
SetRow BladeRow(double limit, std::vector<double> positions)
{
    SetRow row;
    // The limit is a condition and not a value: the row applies to sizes up to and including it.
    row.conditions = {{Splitter::SizeParameter, {CompareAtMost, limit}}};
    row.values = {{Splitter::BladeCountParameter, double(positions.size())}};
    // Positions take consecutive parameter numbers, so {25, 50, 75} is stored under
    // FirstPositionParameter, the next number and the one after that, behind a blade count of 3.
    for (size_t i = 0; i < positions.size(); ++i)
        row.values.push_back({Splitter::FirstPositionParameter + int32_t(i), positions[i]});
    return row;
}

// The live counterpart of BladeRow. Both must produce the same parameters in the same order, since
// the file test compares their bytes.
void AddBladeRow(Splitter& s, double limit, std::vector<double> positions)
{
    ParameterList* row = s.positions->insertList(-1);
    row->value(Splitter::SizeParameter) = limit;
    row->value(Splitter::BladeCountParameter) = double(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // The parameter has to exist in the row before it can be assigned, and the number of
        // positions differs from row to row.
        row->ensureValue(Splitter::FirstPositionParameter + int(i), -1);
        row->value(Splitter::FirstPositionParameter + int(i)) = positions[i];
    }
}

// Turns the cells into std::string so that a whole row can be compared, and printed on failure, in
// one expectation.
std::vector<std::string> SplitterTexts(const std::vector<String>& row)
{
    std::vector<std::string> out;
    for (const String& s : row)
        out.push_back(s.c_str());
    return out;
}

} // namespace

TEST_F(SplitterTableTest, FileMatchesItsLayoutAndRoundTripsByteForByte)
{
    db->loaded = 1;
    // The floating-point fields all get different values, so two of them written in exchanged
    // order would change the bytes.
    auto* first = new Splitter("Vane 2");
    first->endFold1 = 10;
    first->endFold2 = 12;
    first->endClearance = 3;
    first->maxPitch = 150;
    first->fixingSize = SplitterFixingFirst;
    first->makePart = 1;
    first->minAngle = 60;
    first->minRatio = 1.5;
    first->timeEach = 4;
    first->timePerLength = 2.5;
    first->fixingAncillary = 2;
    first->fixingSpacing = 120;
    first->costA = 1;
    first->endDistance = 8;
    first->coverExtensions = 1;
    AddBladeRow(*first, 500, {50});
    AddBladeRow(*first, 1000, {25, 50, 75});
    first->colour = 5;
    first->lineType = "DOT";
    auto* third = new Splitter("Merged");
    third->origin = "ITEM3";
    third->positionsInPercent = 0;
    splitters().add(first);
    // This record takes slot 2 only to be removed again. The slot then stays empty in the file and
    // "Merged" keeps number 3.
    splitters().add(new Splitter("Gone"));
    splitters().add(third);
    ASSERT_TRUE(splitters().remove(2));

    SplitterBytes a;
    a.name = "Vane 2";
    a.endFold1 = 10;
    a.endFold2 = 12;
    a.endClearance = 3;
    a.maxPitch = 150;
    // The stored number is spelled out instead of using SplitterFixingFirst, so renumbering the
    // constant breaks the test and not the users' files.
    a.fixingSize = -1001;
    a.makePart = 1;
    a.minAngle = 60;
    a.minRatio = 1.5;
    a.timeEach = 4;
    a.timePerLength = 2.5;
    a.fixingAncillary = 2;
    a.fixingSpacing = 120;
    a.costA = 1;
    a.endDistance = 8;
    a.coverExtensions = 1;
    a.rows = {BladeRow(500, {50}), BladeRow(1000, {25, 50, 75})};
    a.colour = 5;
    a.lineType = "DOT";
    SplitterBytes c;
    c.name = "Merged";
    c.origin = "ITEM3";
    c.inPercent = 0;
    // The blocks need names because TableFile takes their addresses; the null between them stands
    // for the empty slot 2.
    Bytes ra = a.block(), rc = c.block();
    Bytes golden = TableFile(1, SplitterTable::TypeId, {&ra, nullptr, &rc});

    ASSERT_TRUE(splitters().save());
    EXPECT_EQ(ReadBytes(path("splitter.BRX").c_str()), AsString(golden));
    WriteBytes(GoldenPath("splitters", ".golden").c_str(), AsString(golden));

    // A second table has no records of its own, so what it returns below can only come from the
    // file.
    SplitterTable again;
    ASSERT_TRUE(again.load(1));
    EXPECT_EQ(again.recordOrNull(2), nullptr);
    // The pointer is still used after add, which took the record over; the test must not delete
    // it.
    EXPECT_TRUE(again.record(1).matches(first, 1));
    EXPECT_STREQ(again.record(3).description().c_str(), "Merged {ITEM3}");
    ASSERT_TRUE(again.save());
    std::string rewritten = ReadBytes(path("splitter.BRX").c_str());
    WriteBytes(GoldenPath("splitters", ".rewritten").c_str(), rewritten);
    // Loading and saving again must not normalise, reorder or drop anything, the empty slot
    // included.
    EXPECT_EQ(rewritten, AsString(golden));
}

TEST_F(SplitterTableTest, OlderRecordsReadWithoutFixingAndWithAnEmptySet)
{
    SplitterBytes older;
    // A stored 0 is translated while reading and must not survive as a size of 0.
    older.fixingSize = 0.0;
    older.withPositions = false;
    Bytes r = older.block();
    WriteBytes(path("splitter.BRX").c_str(), AsString(TableFile(1, SplitterTable::TypeId, {&r})));
    ASSERT_TRUE(splitters().load(1));
    const Splitter& read = splitters().record(1);
    EXPECT_EQ(read.fixingSize, SplitterFixingNone);
    EXPECT_STREQ(read.fixingSizeText().c_str(), "None");
    // A loaded record gets an empty set even when the file holds none, so its blade look-up finds
    // no row and returns 0.
    ASSERT_NE(read.positions, nullptr);
    EXPECT_EQ(read.positions->kind, Splitter::PositionsSetKind);
    std::vector<double> blades;
    EXPECT_EQ(read.bladePositions(500, blades), 0);

    // A positions flag other than 0 and 1 is damage: nothing is read.
    std::string bytes = AsString(TableFile(1, SplitterTable::TypeId, {&r}));
    // Searches for the end of the record: the flag 0, then inPercent, origin and colour with the
    // defaults of SplitterBytes. Changing one of those defaults means changing this pattern. The
    // search runs from the back, so an equal run of bytes earlier in the file is not picked.
    size_t at = bytes.rfind(AsString(Bytes().i32(0).i32(1).str("").i32(2)));
    ASSERT_NE(at, std::string::npos);
    // Only the first byte of the flag changes. That already makes it neither 0 nor 1, and the file
    // keeps its length, so the flag alone must cause the refusal.
    bytes[at] = 7;
    WriteBytes(path("splitter.BRX").c_str(), bytes);
    EXPECT_FALSE(splitters().load(1));
    // The record read by the successful load above is gone too: a failed load leaves the table
    // empty, not with its former contents.
    EXPECT_EQ(splitters().count(true), 0);
    EXPECT_STREQ(splitters().record(3).name.c_str(), "None*");
    EXPECT_EQ(splitters().record(3).positions, nullptr) << "the none record has no set";
}

TEST_F(SplitterTableTest, BladePositionsByPercentAndByDistance)
{
    Splitter s("Blades");
    AddBladeRow(s, 1000, {25, 50, 75});
    AddBladeRow(s, 2000, {0, 100, 40});
    // In per cent a position is a share of the size: 25 of 1000 gives 250. Size 1500 passes the
    // 1000 row and takes the 2000 row, where 40 per cent gives 600. With inPercent 0 the stored
    // numbers come back as they are.
    struct Case {
        int32_t inPercent;
        double size;
        std::vector<double> blades;
    } cases[] = {
        {1, 1000, {250, 500, 750}},
        {1, 1500, {600}},            // 0 and 100 per cent are left out
        {1, 2500, {}},               // no row holds the size
        {0, 1000, {25, 50, 75}},
    };
    for (const Case& c : cases) {
        s.positionsInPercent = c.inPercent;
        // The marker proves that positions are appended and that the return value counts only the
        // new ones. If the vector were cleared first, the erase below would remove a real blade
        // and the comparison would fail.
        std::vector<double> blades = {-1};
        EXPECT_EQ(s.bladePositions(c.size, blades), int(c.blades.size())) << c.size;
        blades.erase(blades.begin());
        EXPECT_EQ(blades, c.blades) << c.size;
    }

    Splitter distances("Distances");
    distances.positionsInPercent = 0;
    // The row holds for a size of 1000, but 1200 lies beyond that size and is left out, so one
    // blade remains.
    AddBladeRow(distances, 2000, {100, 1200});
    std::vector<double> blades;
    EXPECT_EQ(distances.bladePositions(1000, blades), 1);
    EXPECT_EQ(blades, std::vector<double>{100});

    // A damaged blade count never walks further than the positions the row holds.
    distances.positions->list(0)->value(Splitter::BladeCountParameter) = 2e9;
    blades.clear();
    EXPECT_EQ(distances.bladePositions(1000, blades), 1);

    // The item model reads the table's records through its look-ups.
    Splitter* stored = s.clone();
    // The last case above left s at 0, and the clone carries that over. Without this line the
    // stored record would read its positions as distances.
    stored->positionsInPercent = 1;
    stored->minAngle = 30;
    int number = splitters().add(stored);
    SplitterRecordFacts facts;
    ASSERT_TRUE(SplitterRecord(number, facts));
    EXPECT_DOUBLE_EQ(facts.minAngle, 30);
    // The record just added is the last one, so the next number has no facts and the look-up
    // reports false.
    EXPECT_FALSE(SplitterRecord(number + 1, facts));
    blades.clear();
    EXPECT_EQ(SplitterBladePositions(number, 1000, blades), 3);
    // The vector still holds the three blades of the call before. The 0 is the number added for
    // record 0, not the vector's size.
    EXPECT_EQ(SplitterBladePositions(0, 1000, blades), 0);
}

TEST_F(SplitterTableTest, PrintedRecordHasTheValuesAndAColumnPerBlade)
{
    Splitter s("Vane");
    s.fixingSize = SplitterFixingSecond;
    s.makePart = 1;
    AddBladeRow(s, 500, {30, 70});
    AddBladeRow(s, 1000, {25, 50, 75});
    SplitterPrintout out = s.printout();
    EXPECT_STREQ(out.heading.c_str(), "\nSplitter \"Vane\"");
    // Two pairs of label and value columns with a gap of 4 between them, together 100 per cent.
    EXPECT_EQ(out.values.widthPercent, (std::vector<double>{25, 23, 4, 25, 23}));
    ASSERT_EQ(out.values.rows.size(), 10u);
    EXPECT_EQ(SplitterTexts(out.values.rows[0]), (std::vector<std::string>{"Blade", "", "", "Costs", ""}));
    EXPECT_EQ(SplitterTexts(out.values.rows[6])[1], "Screw");
    EXPECT_EQ(SplitterTexts(out.values.rows[7])[1], "Yes");
    EXPECT_EQ(SplitterTexts(out.values.rows[9])[3], "") << "the right pairs end after five rows";

    // The size column takes 15 and the remaining 85 is shared by the blade columns: 85 / 3 gives
    // 28 with the fraction dropped. The row with the most blades sets the number of columns.
    EXPECT_EQ(out.positions.widthPercent, (std::vector<double>{15, 28, 28, 28}));
    // One heading row and one row for each size limit.
    ASSERT_EQ(out.positions.rows.size(), 3u);
    EXPECT_EQ(SplitterTexts(out.positions.rows[0]), (std::vector<std::string>{"<= Width", "#1", "#2", "#3"}));
    EXPECT_EQ(SplitterTexts(out.positions.rows[1])[3], "") << "the row of two blades leaves the third empty";
    EXPECT_EQ(SplitterTexts(out.positions.rows[2]), (std::vector<std::string>{"1000.0", "25.0", "50.0", "75.0"}));

    // Rows without blades print the size column only, never a share of 85 over 0 columns.
    Splitter bare("Bare");
    AddBladeRow(bare, 500, {});
    EXPECT_EQ(bare.printout().positions.widthPercent, std::vector<double>{15});
    // Without any size rows even the heading row is omitted.
    EXPECT_TRUE(Splitter("None").printout().positions.rows.empty());
}

TEST_F(SplitterTableTest, MatchingByNameOrByEverythingThatShapesTheBlade)
{
    Splitter s("Vane");
    AddBladeRow(s, 1000, {50});
    // The second argument of matches selects the rule: 1 compares values as well as the name, 0
    // the name alone. Time and colour do not count as values; the fixing size, the unit of the
    // positions and the positions themselves do.
    struct Case {
        const char* change;
        void (*apply)(Splitter&);
        bool byValues;
        bool byName;
    } cases[] = {
        {"nothing", [](Splitter&) {}, true, true},
        {"case of the name", [](Splitter& c) { c.name = "VANE"; }, true, true},
        {"time and colour", [](Splitter& c) { c.timeEach = 9; c.colour = 7; }, true, true},
        {"fixing size", [](Splitter& c) { c.fixingSize = 12; }, false, true},
        {"positions in distances", [](Splitter& c) { c.positionsInPercent = 0; }, false, true},
        {"a blade moved", [](Splitter& c) { c.positions->list(0)->value(Splitter::FirstPositionParameter) = 40; },
         false, true},
        {"no positions set", [](Splitter& c) { delete c.positions; c.positions = nullptr; }, false, true},
        {"name", [](Splitter& c) { c.name = "Other"; }, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh clone, so changes do not add up. The clone needs its own
        // positions set: with a shared one, moving a blade would move it in s as well and the two
        // would still match. The case that deletes the set also clears the pointer, because the
        // clone's destructor runs at the end of the pass.
        std::unique_ptr<Splitter> copy(s.clone());
        c.apply(*copy);
        EXPECT_EQ(s.matches(copy.get(), 1), c.byValues) << c.change;
        EXPECT_EQ(s.matches(copy.get(), 0), c.byName) << c.change;
    }
    EXPECT_FALSE(s.matches(nullptr, 0));
}
