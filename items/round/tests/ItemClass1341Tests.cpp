// The octagonal-section bend: its eight parts at the sizes the octagon gives, and the checks that keep
// degenerate cheeks out.

#include "database/Database.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "items/model/Pattern3d.h"
#include "items/round/ItemClass1341.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

class OctagonBendTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// Defaults (D 250, R 125, A 90): side 103.553, two cheeks, two strips of the inner and outer arcs and four
// slanted faces.
TEST_F(OctagonBendTest, DefaultPartsTakeTheOctagonsSizes)
{
    auto item = MakeRoundItem<ItemClass1341>(owner, 1);
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    EXPECT_NEAR(item->side(), 103.553, 5e-4);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 8);
    // A cheek spans from the inner radius 198.223 to the outer 301.777 across a quarter turn.
    const double inner = 125 + 125 - 103.5533906 / 2, outer = 125 + 125 + 103.5533906 / 2;
    EXPECT_NEAR(inner, 198.223, 5e-4);
    EXPECT_NEAR(outer, 301.777, 5e-4);
    for (int i = 0; i < 2; ++i) {
        std::vector<Island*> outline = RoundIslandsOfKind(*item->parts.at(i), IslandOuter);
        ASSERT_EQ(outline.size(), 1u);
        const Extent box = RoundIslandBox(*outline[0]);
        EXPECT_NEAR(box.max.x - box.min.x, outer, 1e-3) << i;
        EXPECT_NEAR(box.max.y - box.min.y, outer, 1e-3) << i;
    }
    const double strips[] = {196.350, 589.049};
    for (int i = 0; i < 2; ++i) {
        std::vector<Island*> outline = RoundIslandsOfKind(*item->parts.at(2 + i), IslandOuter);
        ASSERT_EQ(outline.size(), 1u);
        const Extent box = RoundIslandBox(*outline[0]);
        const double longer = std::max(box.max.x - box.min.x, box.max.y - box.min.y);
        const double shorter = std::min(box.max.x - box.min.x, box.max.y - box.min.y);
        EXPECT_NEAR(longer, strips[i], 1e-3) << i;
        EXPECT_NEAR(shorter, 103.553, 1e-3) << i;
    }
}

// A width below the unit scale, a negative radius, or an angle not strictly between 0 and 360 is refused by
// its index.
TEST_F(OctagonBendTest, DegenerateDimensionsAreRefused)
{
    struct Case {
        int parameter;
        double value;
        int answer;
    } cases[] = {
        {0, 0, 0}, {0, 24.9, 0}, {0, 25, DimensionsValid}, {1, -0.1, 1}, {1, 0, DimensionsValid},
        {2, 0, 2}, {2, 360, 2}, {2, 359, DimensionsValid}, {2, 45, DimensionsValid},
    };
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1341>(owner, 1);
        item->parameter(c.parameter)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.parameter << " " << c.value;
    }
}

int OctagonTableSegments = 48;

// The diameter table's default segment count below 48 is raised to 48 for the flat pattern: a slanted face
// comes out as with 48; above 48 the table's count is taken. The model keeps its own setting, 12 included.
TEST_F(OctagonBendTest, FlatPatternTakesAtLeast48Segments)
{
    struct Counts {
        int corners, faces;
    };
    auto counts = [&](int setting) {
        OctagonTableSegments = setting;
        DatabaseTableType table;
        table.defaultSegments = [](const Persistent&) { return OctagonTableSegments; };
        dbtest::TestTableRegistration<MemberDiameters> registration("Diameter.BRX", table);
        Database withTable;
        Database* previous = CurrentDatabaseOverride();
        SetCurrentDatabase(&withTable);
        takeoff().modelSegments = setting;
        auto item = MakeRoundItem<ItemClass1341>(owner, 1);
        EXPECT_EQ(item->patternSegmentSetting(), setting);
        item->developFlatPattern();
        Counts made{ElementIterator(MaskContour, RoundIslandsOfKind(*item->parts.at(4), IslandOuter).at(0)).count(), 0};
        Pattern3d model(item.get());
        item->model = &model;
        item->fillModel(&model);
        item->model = nullptr;
        made.faces = model.faces.count();
        SetCurrentDatabase(previous);
        return made;
    };
    const Counts at12 = counts(12), at48 = counts(48), at96 = counts(96);
    EXPECT_EQ(at12.corners, at48.corners);
    EXPECT_GT(at96.corners, at48.corners);
    EXPECT_LT(at12.faces, at48.faces);
    EXPECT_GT(at12.faces, 0);
}

} // namespace
} // namespace itemtest
