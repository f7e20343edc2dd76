// The cabinet, the ridge penetration, the octagonal bend, the mitred elbow and the round offset: what the
// harness cases cannot reach (an item without a job item, the centre-line round trip, the segment count
// of the strips, the refusals by index).

#include "items/model/tests/ModelTestKit.h"

#include "database/tests/DatabaseTestKit.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "items/further/Cabinet.h"
#include "items/further/ItemClass1246.h"
#include "items/further/ItemClass1283.h"
#include "items/further/ItemClass1303.h"
#include "items/further/ItemClass1311.h"
#include "items/further/ItemClass1346.h"
#include "items/further/ItemClass1362.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class FurtherFittingTest : public itemtest::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        takeoff().modelSegments = 24;
    }
    template <class T> std::unique_ptr<T> make(int pattern, bool owned = true)
    {
        auto item = std::make_unique<T>(pattern);
        if (owned)
            item->setOwner(&owner);
        item->ensureCalculated();
        return item;
    }
    itemtest::TestOwner owner;
};

// The title and box (along x, along y) of every part, in order.
struct FurtherPanel {
    std::string title;
    double width, height;
};

std::vector<FurtherPanel> FurtherPanels(Item& item)
{
    std::vector<FurtherPanel> panels;
    for (Part* part : item.parts) {
        Extent box;
        part->extents(box, MaskAllPaths);
        panels.push_back({part->name.c_str(), box.width(), box.height()});
    }
    return panels;
}

Item* FurtherMake(int32_t classId, int pattern)
{
    switch (classId) {
    case Cabinet::TypeId: return new Cabinet(pattern);
    case ItemClass1246::TypeId: return new ItemClass1246(pattern);
    case ItemClass1283::TypeId: return new ItemClass1283(pattern);
    case ItemClass1311::TypeId: return new ItemClass1311(pattern);
    case ItemClass1362::TypeId: return new ItemClass1362(pattern);
    default: return nullptr;
    }
}

} // namespace

// Without a job item the material has no thickness: the inner sizes are the outer ones. Three columns and
// four rows give two dividers and nine shelves; 2.9 columns count as 2.
TEST_F(FurtherFittingTest, CabinetPanelsWithoutAJobItem)
{
    struct Case {
        const char* name;
        double columns, rows, doors, kick;
        std::vector<FurtherPanel> panels;
    } cases[] = {
        {"defaults", 1, 1, 0, 50,
         {{"Top/Bottom", 1000, 500}, {"Top/Bottom", 1000, 500}, {"Side", 500, 500}, {"Side", 500, 500},
          {"Kick Plate", 50, 1000}, {"Kick Plate", 50, 1000}}},
        {"3 x 4, two doors, no kick plate", 3, 4, 2, 0,
         {{"Top/Bottom", 1000, 500}, {"Top/Bottom", 1000, 500}, {"Side", 500, 500}, {"Side", 500, 500},
          {"Door", 500, 500}, {"Door", 500, 500}, {"Vertical Divider", 500, 500}, {"Vertical Divider", 500, 500},
          {"Shelf", 1000 / 3.0, 500}, {"Shelf", 1000 / 3.0, 500}, {"Shelf", 1000 / 3.0, 500},
          {"Shelf", 1000 / 3.0, 500}, {"Shelf", 1000 / 3.0, 500}, {"Shelf", 1000 / 3.0, 500},
          {"Shelf", 1000 / 3.0, 500}, {"Shelf", 1000 / 3.0, 500}, {"Shelf", 1000 / 3.0, 500}}},
        {"2.9 columns, one door", 2.9, 1, 1, 50,
         {{"Top/Bottom", 1000, 500}, {"Top/Bottom", 1000, 500}, {"Side", 500, 500}, {"Side", 500, 500},
          {"Door", 1000, 500}, {"Vertical Divider", 450, 500}, {"Kick Plate", 50, 1000}, {"Kick Plate", 50, 1000}}},
    };
    for (const Case& c : cases) {
        auto cabinet = make<Cabinet>(1, false);
        cabinet->optionValue(Cabinet::Columns) = c.columns;
        cabinet->optionValue(Cabinet::Rows) = c.rows;
        cabinet->optionValue(Cabinet::Doors) = c.doors;
        cabinet->parameterValue(Cabinet::KickHeight) = c.kick;
        cabinet->developFlatPattern();
        const std::vector<FurtherPanel> got = FurtherPanels(*cabinet);
        ASSERT_EQ(got.size(), c.panels.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].title, c.panels[i].title) << c.name << " " << i;
            EXPECT_NEAR(got[i].width, c.panels[i].width, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(got[i].height, c.panels[i].height, 1e-9) << c.name << " " << i;
        }
        // One block of six faces per panel; the flat doors are H high, the model's H - K.
        cabinet->buildModel(0, 1);
        EXPECT_EQ(cabinet->model->faces.count(), 6 * int(got.size())) << c.name;
    }
}

// The cabinet, the gable-top cap and the shoe refine their models as the round classes do; the cabinet also
// shows its outlines in the flat views, which a sheet-metal item otherwise leaves out.
TEST_F(FurtherFittingTest, SomeNonRoundModelsAreRefinedAndTheCabinetShowsItsLinesInFlatViews)
{
    struct Case {
        Item* item;
        int refines, lines;
    };
    const Case cases[] = {{new Cabinet(1), 1, 1},
                          {new ItemClass1346(1), 1, 1},
                          {new ItemClass1303(1), 1, 1}};
    for (const Case& c : cases) {
        std::unique_ptr<Item> item(c.item);
        EXPECT_EQ(item->refinesModelFaces(), c.refines) << item->classId();
        EXPECT_EQ(item->drawsLinesInFlatViews(), c.lines) << item->classId();
    }
    auto cabinet = make<Cabinet>(1, false);
    cabinet->buildModel(0, 1);
    const int unrefined = cabinet->model->faces.count();
    cabinet->buildModel(0, 0);
    EXPECT_GT(cabinet->model->faces.count(), unrefined) << "the panels' faces are split into a grid";
}

// With the job item's material the rows and columns lose the dividers' and shelves' thickness.
TEST_F(FurtherFittingTest, CabinetDividesTheInnerSizeLessThePanels)
{
    auto cabinet = make<Cabinet>(1);
    cabinet->optionValue(Cabinet::Columns) = 3;
    cabinet->optionValue(Cabinet::Rows) = 4;
    cabinet->readDimensions();
    const double t = 0.8, Wi = 1000 - 2 * t, Hi = 500 - 2 * t - 50;
    EXPECT_NEAR(cabinet->cw, (Wi - 2 * t) / 3, 1e-12);
    EXPECT_NEAR(cabinet->rh, (Hi - 3 * t) / 4, 1e-12);
}

// Refusals by the index of the dimension at fault: the ridge's roof angle of 0 or 360 (and outside them)
// has no ridge to cut, a diameter or length of 0 nothing to develop; a flat roof and a plate margin of 0
// are sound. The octagonal bend refuses a bend angle not above 0; the mitred elbow keeps to 1 to 179
// degrees and to one unit step between its diameters.
TEST_F(FurtherFittingTest, RefusalsNameTheDimension)
{
    struct Case {
        const char* name;
        int32_t classId;
        int pattern;
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {"ridge defaults", 1311, 1, {}, DimensionsValid},
        {"ridge flat roof", 1311, 1, {{2, 180}}, DimensionsValid},
        {"ridge without plate", 1311, 1, {{3, 0}}, DimensionsValid},
        {"ridge negative margin", 1311, 1, {{3, -5}}, DimensionsValid},
        {"ridge angle 0", 1311, 1, {{2, 0}}, 2},
        {"ridge angle 360", 1311, 1, {{2, 360}}, 2},
        {"ridge angle -10", 1311, 1, {{2, -10}}, 2},
        {"ridge angle 400", 1311, 1, {{2, 400}}, 2},
        {"ridge diameter 0", 1311, 1, {{0, 0}}, 0},
        {"ridge length 0", 1311, 1, {{1, 0}}, 1},
        {"octagon defaults", 1362, 1, {}, DimensionsValid},
        {"octagon angle 0", 1362, 1, {{2, 0}}, 2},
        {"octagon angle -30", 1362, 1, {{2, -30}}, 2},
        {"elbow 300 / 325", 1283, 1, {{0, 300}, {1, 325}}, DimensionsValid},
        {"elbow 300 / 326", 1283, 1, {{0, 300}, {1, 326}}, 1},
        {"elbow 326 / 300", 1283, 1, {{0, 326}, {1, 300}}, 1},
        {"elbow 0 degrees", 1283, 1, {{2, 0}}, 2},
        {"elbow 180 degrees", 1283, 1, {{2, 180}}, 2},
        {"elbow 1 degree", 1283, 1, {{2, 1}}, DimensionsValid},
        {"elbow 179 degrees", 1283, 1, {{2, 179}}, DimensionsValid},
        {"offset defaults", 1246, 1, {}, DimensionsValid},
        // No rise used to send the radiused turn's search round for ever.
        {"offset without rise", 1246, 1, {{3, 0}}, 3},
        {"offset rise below the size difference", 1246, 1, {{3, 150}}, 3},
        // Mitred turns: too short a run for the heel of the first turn; no room to turn at all.
        {"offset too short", 1246, 380, {{3, 800}, {2, 400}}, 2},
        {"offset cannot turn", 1246, 380, {{2, 480}}, DimensionsRefused},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item(FurtherMake(c.classId, c.pattern));
        ASSERT_TRUE(item) << c.name;
        item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : c.values)
            item->parameterValue(n) = value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
    }
    EXPECT_EQ(TakeMathError(), 0);
}

// The mitred offset measured to the centre lines and back keeps its shape: length, offset and both
// straights come back.
TEST_F(FurtherFittingTest, OffsetCentreLineRoundTrip)
{
    struct Case {
        double L, H, s1, s2;
    } cases[] = {{800, 400, 50, 50}, {1200, 250, 80, 30}, {600, 100, 20, 120}};
    for (const Case& c : cases) {
        auto offset = make<ItemClass1246>(ItemClass1246::MitredPattern);
        const double values[] = {c.L, c.H, c.s1, c.s2};
        const int dims[] = {ItemClass1246::Length, ItemClass1246::Offset, ItemClass1246::Straight1,
                            ItemClass1246::Straight2};
        for (int i = 0; i < 4; ++i)
            offset->parameterValue(dims[i]) = values[i];
        ASSERT_EQ(offset->checkDimensions(0), DimensionsValid);
        owner.setting = 1;
        offset->radiusToCentre();
        // The centre-line values describe the same turns.
        offset->readDimensions();
        EXPECT_NEAR(offset->H, c.H, 1e-6);
        EXPECT_NEAR(offset->L, c.L, 1e-6);
        owner.setting = 0;
        offset->radiusToThroat();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(offset->parameterValue(dims[i]), values[i], 1e-6) << c.L << " " << i;
    }
}

// The strips' segment count: the diameter table's, raised to a multiple of both the piece count and 4.
TEST_F(FurtherFittingTest, OffsetSegmentsFitThePieceCount)
{
    DatabaseTableType twentyFour;
    twentyFour.segmentsForDiameter = [](const Persistent&, double) { return 24; };
    dbtest::TestTableRegistration<MemberDiameters> registration("Diameter.BRX", twentyFour);
    Database withTable;
    SetCurrentDatabase(&withTable);
    struct FurtherRestore {
        Database* previous;
        ~FurtherRestore() { SetCurrentDatabase(previous); }
    } restore{db};
    struct Case {
        int k, n;
    } cases[] = {{1, 24}, {3, 24}, {5, 40}, {7, 28}, {48, 48}};
    for (const Case& c : cases) {
        auto offset = make<ItemClass1246>(ItemClass1246::RadiusStripPattern);
        offset->optionValue(ItemClass1246::PieceCount) = c.k;
        offset->readDimensions();
        EXPECT_EQ(offset->patternSegments(), c.n) << c.k;
    }
}
