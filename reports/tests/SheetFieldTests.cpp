#include "costing/tests/ItemCostingKit.h"

#include "database/RecordContext.h"
#include "database/ToolUsageTally.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "geometry/LineElement.h"
#include "nesting/NestOptions.h"
#include "nesting/NestingClasses.h"
#include "nesting/Sheet.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/fields/SheetField.h"
#include "reports/tests/FieldValueKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A GALV 0.8 sheet with the tally of an NC run: a cutting tool with 500 of path in 30 s and 3 downs,
// 200 of traverse in 10 s with 4 moves.
class SheetFieldTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        TheDictionary().clear();
        TheDictionary().storeText("n/a", 12064);
        TheDictionary().storeText("Traverse", 1670);
        TheDictionary().storeText("Make part", 177);
        TheDictionary().storeText("Fitting kit", 4018);
        TheDictionary().storeText("Unknown", 251);
        tally = new ToolUsageTally("PLASMA");
        tally->addLine("CT1", 30, 500, 3);
        tally->traverseTime = 10;
        tally->traverseDistance = 200;
        tally->traverseCount = 4;
        plate.layouts.cutPaths.extraObject = tally;
        context.setSheet(&plate);
    }
    void TearDown() override
    {
        TheDictionary().clear();
        ItemCostingTest::TearDown();
    }
    template <class Field = SheetField>
    std::string text(int id, int flags = 0) { return fieldkit::TextOf<Field>(context, id, 0, flags); }
    template <class Field = SheetField>
    double number(int id, int flags = 0x111) { return fieldkit::NumberOf<Field>(context, id, 0, 0, flags); }

    Sheet plate{Galv, Gauge08, nullptr, nullptr, nullptr};
    ToolUsageTally* tally = nullptr;   // the sheet's
    Job document;
    RecordContext context{&document};
};

// Before any NC program the sheet's tally sums say the sheet has not run; filters still read the numbers.
TEST_F(SheetFieldTest, TallySumsAreHeldBackUntilTheSheetHasAnNcProgram)
{
    struct SumCase {
        int id;
        double number;
    };
    const SumCase sums[] = {{95, 40}, {296, 200}, {297, 200}};
    tally->select(-1);
    for (const SumCase& c : sums) {
        EXPECT_EQ(text(c.id, 0x111), "n/a") << c.id;
        EXPECT_EQ(number(c.id), c.number) << c.id;
    }
    plate.ncMachineNames.insertAt(new String("PLASMA"));
    tally->select(0);
    EXPECT_EQ(number(296), 500);   // the current tool's length
    for (const SumCase& c : sums)
        EXPECT_NE(text(c.id, 0x111), "n/a") << c.id;
    EXPECT_EQ(std::stod(text(297, 0x111)), 200);
}

TEST_F(SheetFieldTest, SummaryFollowsTheCurrentToolLineAndTheTraverseWithoutOne)
{
    struct LineCase {
        int line;
        double length, seconds, downs;
        const char* name;
    };
    for (const LineCase& c : {LineCase{0, 500, 30, 3, "CT1"}, LineCase{-1, 200, 10, 4, "Traverse"}}) {
        tally->select(c.line);
        EXPECT_EQ(number<SheetSummaryField>(86), c.length) << c.line;
        EXPECT_EQ(number<SheetSummaryField>(87), c.seconds) << c.line;
        EXPECT_EQ(number<SheetSummaryField>(88, 0x112), c.downs) << c.line;
        EXPECT_EQ(text<SheetSummaryField>(92), c.name) << c.line;
    }
    EXPECT_EQ(text<SheetSummaryField>(91), "PLASMA");
    tally->select(0);
    EXPECT_EQ(text<SheetSummaryField>(392), std::string(tally->currentName(true).c_str()));

    // No tally, or no sheet: nothing.
    plate.layouts.cutPaths.extraObject = nullptr;
    EXPECT_EQ(number<SheetSummaryField>(86), 0);
    EXPECT_EQ(text<SheetSummaryField>(91), "");
    plate.layouts.cutPaths.extraObject = tally;
    context.setSheet(nullptr);
    EXPECT_EQ(text<SheetSummaryField>(92), "");
}

// Cuts placed on a rip-shear sheet, measured from the origin the strategy recorded with them.
TEST_F(SheetFieldTest, PlacedCutsAcrossAlongAndMarked)
{
    TheDictionary().storeText("Along", 4115);
    TheDictionary().storeText("Across", 4114);
    TheDictionary().storeText("Marked", 4246);
    const Point3 origin(2, 5);
    auto addCut = [&](Point3 from, Point3 to, const char* name) {
        auto* cut = new NestAnnotation(LineElement::fromPoints(from, to), 0, &origin, name, 0);
        cut->ownsLine = true;
        plate.annotations.insertAt(cut);
        return cut;
    };
    NestAnnotation* across = addCut(Point3(10, 0), Point3(10, 500), "A");
    NestAnnotation* along = addCut(Point3(0, 20), Point3(900, 20), "B1");
    Placement placement;
    context.placement = &placement;
    EXPECT_EQ(text<PlacementField>(442), "") << "a placement without a cut";

    struct CutCase {
        NestAnnotation* cut;
        double position, direction;
        const char* offset;
        const char* name;
    };
    for (const CutCase& c : {CutCase{across, 1, 1, "Across 8.0", "A"}, CutCase{along, 2, 0, "Along 15.0", "B1"}}) {
        placement.cut = c.cut;
        EXPECT_EQ(number<PlacementField>(437, 0x111), c.position) << c.name;
        EXPECT_EQ(number<PlacementField>(443, 0x10), c.direction) << c.name;
        EXPECT_EQ(text<PlacementField>(436), c.offset) << c.name;
        EXPECT_EQ(text<PlacementField>(442), c.name);
        EXPECT_EQ(text<PlacementField>(445), "") << c.name;
    }
    EXPECT_EQ(text<PlacementField>(443, 0x10), "Along");
    along->mark = 1;
    EXPECT_EQ(number<PlacementField>(443, 0x10), 2);
    EXPECT_EQ(text<PlacementField>(443, 0x10), "Marked");
    EXPECT_EQ(text<PlacementField>(445), "Across -2.0");

    // A cut that is not one of the sheet's has no place in its list.
    NestAnnotation foreign(LineElement::fromPoints(Point3(10, 0), Point3(10, 500)), 0, &origin, "X", 0);
    foreign.ownsLine = true;
    placement.cut = &foreign;
    EXPECT_EQ(number<PlacementField>(437, 0x111), 0);
    EXPECT_EQ(number<PlacementField>(443, 0x10), 1);
    context.placement = nullptr;
}

TEST_F(SheetFieldTest, KindChoicesStoreOneAndEight)
{
    SheetField kind(435, "Kind", "", 0x10);
    ASSERT_EQ(kind.choiceCount(), 2);
    struct ChoiceCase {
        int value, choice;
        const char* text;
    };
    for (const ChoiceCase& c : {ChoiceCase{1, 0, "Make part"}, ChoiceCase{8, 1, "Fitting kit"}, ChoiceCase{5, 5, "Unknown"}}) {
        EXPECT_EQ(kind.choiceOfValue(c.value), c.choice) << c.value;
        EXPECT_EQ(kind.valueOfChoice(c.choice), c.value) << c.value;
        String shown;
        kind.choiceText(shown, c.choice);
        EXPECT_STREQ(shown.c_str(), c.text) << c.value;
    }
    plate.kind = Sheet::KindRipShear;
    EXPECT_EQ(number(435, 0x10), 8);
    EXPECT_EQ(text(435, 0x10), "Fitting kit");
}

TEST_F(SheetFieldTest, SourceJobHeaderOfTheSheet)
{
    EXPECT_EQ(text(375), "");   // the sheet names no source job
    auto* header = new JobHeader;
    header->name = "North wing";
    header->ncFirst = 10;
    header->ncLast = 20;
    header->ncStep = 5;
    document.sourceHeaders.insertAt(header);
    plate.sourceIndex = 0;
    EXPECT_EQ(text(375), "North wing");
    EXPECT_EQ(number(390, 0x12), 2);
    EXPECT_EQ(text(461, 0x12), "");
    header->estimateNumber = 12;
    EXPECT_EQ(text(461, 0x12), "12");
    EXPECT_EQ(text(376), "");
}

TEST_F(SheetFieldTest, MaterialValuesAndWeights)
{
    const Gauge* gauge = MaterialsOf(*db)->gauge(Galv, Gauge08);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(number(130), gauge->price);
    EXPECT_EQ(text(184), MaterialsOf(*db)->materialSlot(Galv)->name.c_str());
    EXPECT_EQ(number(62), plate.partsWeight());
    EXPECT_EQ(text(185), TheDictionary().text(65));
    // One strip at least, and its length says so when it is the whole sheet.
    EXPECT_EQ(number(106, 0x112), 1);
    EXPECT_EQ(text(105, 0x111), "n/a");
}

// The job orders its sheets by the keys the shop chose in the nesting options, the stored four when it
// chose none; the order reports and NC output follow.
TEST_F(SheetFieldTest, TheJobSortsItsSheetsByTheShopsKeys)
{
    RegisterReportFields(FieldGroupAll);
    RegisterNestOptions();
    InstallSheetRecordContext();
    TheDictionary().storeText("Sheet", 4114);
    auto* options = dynamic_cast<NestOptions*>(db->member(MemberNesting));
    ASSERT_NE(options, nullptr);
    struct SortCase {
        std::vector<int32_t> keys;
        std::string order;
    };
    // Arriving as GALV 0.8 "S2", ALU 1.0 "S3", GALV 1.0 "S1".
    const SortCase cases[] = {
        {{}, "S3 S2 S1"},         // material, then gauge up
        {{-49}, "S3 S1 S2"},      // gauge down, equal ones as they came
        {{49, 45}, "S2 S1 S3"},   // gauge up, then name
        {{45}, "S1 S2 S3"},
    };
    for (const SortCase& c : cases) {
        Job job;
        const std::pair<int, int> stock[] = {{Galv, Gauge08}, {Alu, 0}, {Galv, Gauge10}};
        const char* names[] = {"S2", "S3", "S1"};
        for (int i = 0; i < 3; ++i) {
            auto* sheet = new Sheet(stock[i].first, stock[i].second, jobtest::RectanglePart(1000, 2000), nullptr, nullptr);
            sheet->setName(names[i], i + 1);
            job.sheets.insertAt(sheet);
        }
        options->numbers = c.keys;
        job.sortSheets(false);
        std::string order;
        for (JobSheet* sheet : job.sheets)
            order += (order.empty() ? "" : " ") + std::string(static_cast<Sheet*>(sheet)->name().c_str());
        EXPECT_EQ(order, c.order) << c.keys.size();
    }

    // Sheets of kind 8 are numbered afresh, also when one alone does not sort.
    Job single;
    auto* sheet = new Sheet(Galv, Gauge08, jobtest::RectanglePart(1000, 2000), nullptr, nullptr);
    sheet->kind = Sheet::KindRipShear;
    sheet->setName("Old", 7);
    single.sheets.insertAt(sheet);
    single.sortSheets(false);
    EXPECT_EQ(std::string(sheet->name().c_str()), "Sheet 1");
    EXPECT_EQ(sheet->sheetNumber, 1);
}

} // namespace
