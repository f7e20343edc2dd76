// The output preparation of a part: the prepared copy with allowances raised and notches cut, the kerf of
// a machine that writes kerfed programs, and the outline at a distance that nesting keeps parts apart by.

#include "geometry/tests/CheckerTestKit.h"
#include "geometry/tests/ContourWorkKit.h"

#include <cmath>

namespace {

class PartPreparationTest : public CheckerTest {
protected:
    LeadShaperInstalled leadShaper;
    ContourTables tables;
};

// A 100 x 50 outline whose top edge carries seam 1 (allowance 5, pending) and whose bottom edge has a
// notch marker in its middle.
std::unique_ptr<Part> SeamedNotchedPart(int32_t kerfSide = 0)
{
    auto* bottom = new IslandPath("CT", kerfSide);
    bottom->append(new LineElement(100, 0, 50, 0));
    bottom->append(new NotchElement(5, 90, 1, 0));
    bottom->append(new LineElement(50, 0, 0, 0));
    auto* top = SeamEdge(Point3(0, 50), Point3(100, 50));
    top->directionCode = kerfSide;
    auto* island = EdgeIsland(IslandOuter, {EdgePath(Point3(0, 0), Point3(0, 50), 0, "CT", kerfSide), top,
                                            EdgePath(Point3(100, 50), Point3(100, 0), 0, "CT", kerfSide), bottom});
    return PartOf({island});
}

} // namespace

TEST_P(PartPreparationTest, PreparedCopyRaisesAllowancesAndCutsNotches)
{
    FakeSeam seam;
    seam.allowance[0] = 5;
    tables.seams[1] = seam;
    for (int mirrored : {0, 1}) {
        SCOPED_TRACE(mirrored);
        auto part = SeamedNotchedPart();
        // Mirrored for the preparation and back: the part ends where it was.
        part->mirrorWhenPrepared = mirrored;
        std::unique_ptr<Part> copy(part->preparedCopy());
        Island& prepared = *copy->island(0);
        Extent box = PartBox(*copy);
        EXPECT_POINT(box.min, 0, 0);
        EXPECT_POINT(box.max, 100, 55) << "the seam edge raised by its allowance";
        EXPECT_EQ(CountKind(prepared, KindNotch), 0) << "no markers";
        EXPECT_GT(CountKind(prepared, KindLine, ElementNotchPiece), 0) << "the notch cut";

        Island& source = *part->island(0);
        EXPECT_POINT(PartBox(*part).max, 100, 50) << "the source unchanged";
        EXPECT_EQ(CountKind(source, KindNotch), 1);
        EXPECT_EQ(source.path(1)->allowanceFlag, 1);
    }
}

TEST_P(PartPreparationTest, PrepareAppliesTheKerfOfPreKerfedMachines)
{
    FakeMachine kerfed;
    kerfed.kerfWidths = {{"CT", 2}};
    FakeMachine plain = kerfed;
    plain.preKerfed = false;
    FakeMachine toolless;
    struct Case {
        const char* name;
        const FakeMachine* machine;
        double grown;
        int result;
    } cases[] = {{"pre-kerfed, TI04 2", &kerfed, 1, 1}, {"not pre-kerfed", &plain, 0, 1}, {"no tools", &toolless, 0, 0},
                 {"no machine", nullptr, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto part = PartOf({CheckerRectangle(0, 0, 100, 50, "CT", IslandOuter)});
        part->island(0)->path(0)->directionCode = 1;
        PartPreparation how;
        how.machine = c.machine ? c.machine->asMachine() : nullptr;
        how.material = 3;
        how.gauge = 4;
        EXPECT_EQ(part->prepare(how) & 1, c.result);
        Extent box = PartBox(*part);
        EXPECT_POINT(box.min, -c.grown, -c.grown);
        EXPECT_POINT(box.max, 100 + c.grown, 50 + c.grown);
        if (c.machine == &kerfed) {
            EXPECT_EQ(kerfed.material, 3) << "the tool table is read for the part's material and gauge";
            EXPECT_EQ(kerfed.gauge, 4);
        }
    }
}

TEST_P(PartPreparationTest, OffsetOutlineKeepsThePartsPlace)
{
    auto part = PartOf({CheckerRectangle(0, 0, 100, 50, "CT", IslandOuter)});
    part->angle = 30;
    part->pivot = Point3(50, 25);
    part->pivotValid = 1;
    part->origin = Point3(7, 8);
    std::unique_ptr<Part> grown(part->offsetOutline(5, 0, 1));
    ASSERT_EQ(grown->islandCount(), 1);
    EXPECT_NEAR(grown->island(0)->signedArea(), 110 * 60 - (4 - Pi) * 25, 0.01);
    EXPECT_NEAR(grown->island(0)->signedArea(), 6578.54, 0.005);
    EXPECT_EQ(grown->angle, 30);
    EXPECT_POINT(grown->pivot, 50, 25);
    EXPECT_POINT(grown->origin, 7, 8);

    // Nothing with a kind: the part's box grown by the distance stands for it.
    auto stroke = PartOf({CheckerElements({new LineElement(0, 0, 40, 10)})});
    std::unique_ptr<Part> boxed(stroke->offsetOutline(5, 0, 1));
    ASSERT_EQ(boxed->islandCount(), 1);
    EXPECT_EQ(boxed->island(0)->kind, IslandOuter);
    EXPECT_NEAR(std::fabs(boxed->island(0)->signedArea()), 50 * 20, 1e-9);
}

INSTANTIATE_UNITS(PartPreparationTest);
