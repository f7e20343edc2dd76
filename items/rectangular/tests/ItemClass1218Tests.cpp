// The bullhead tee: the set a new object ends with, the outlet that follows the first, the runs moved
// together, the level heel's wrapper, the sloped heel's body falling back to separate parts, square
// throats with their notch, the model-only pattern, and the thickness pass's model.

#include "items/rectangular/ItemClass1218.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "geometry/PathElement.h"
#include "items/model/Pattern3d.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <cmath>
#include <memory>

namespace itemtest {
namespace {

// The enumerators are parameter indices, so their order matters: TeeTestW0 is 0 and TeeTestS2 is
// 7. Later parameters, such as 11 to 14, are addressed by bare number.
enum : int { TeeTestW0, TeeTestW1, TeeTestW2, TeeTestD, TeeTestR1, TeeTestR2, TeeTestS1, TeeTestS2 };

class TeeTest : public RectangularItemTest {
protected:
    std::unique_ptr<ItemClass1218> make(int pattern = 1, const IndexValues& parameters = {},
                                        const IndexValues& options = {})
    {
        return RectangularItemTest::make<ItemClass1218>(pattern, parameters, options);
    }
    // The notches of the cheek's outline.
    static int outlineNotches(const Part& part)
    {
        int count = 0;
        // Only outer islands count, so notches in inner contours don't disturb the result. A
        // failed cast gives null and adds 0, a notch adds 1.
        for (Island* island : part.islands)
            if (island->kind == IslandOuter)
                for (int p = 0; p < island->pathCount(); ++p)
                    for (int e = 0; e < island->path(p)->count(); ++e)
                        count += dynamic_cast<const NotchElement*>(island->path(p)->element(e)) != nullptr;
        return count;
    }
};

TEST_F(TeeTest, ANewObjectEndsWithTheWholeSetAndTheOutletFollowsTheFirst)
{
    auto item = make(1, {{TeeTestW2, SpecialValueBase}});
    EXPECT_EQ(item->parameterSetVersion, ItemClass1218::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 16);
    EXPECT_EQ(item->options.count(), 20);
    // The special value in W2 is resolved here, which is why the outlet's 350 is checked only
    // afterwards, both as the working dimension and as the fallback kept with the parameter.
    item->readDimensions();
    EXPECT_EQ(item->W2, 350);
    EXPECT_EQ(item->parameter(TeeTestW2)->fallback, 350);
    // The defaults: the heel runs 750 and rises 100 to the first outlet's top.
    auto defaults = make();
    defaults->readDimensions();
    EXPECT_EQ(defaults->A, 750);
    EXPECT_EQ(defaults->B, 100);
    EXPECT_EQ(defaults->airturnSetCount(), 0) << "radiused throats take no air turns";
    EXPECT_EQ(make(ItemClass1218::SquarePattern)->airturnSetCount(), 2);
}

TEST_F(TeeTest, BothRunsMoveTogetherAndNeverBelowZero)
{
    auto item = make(1, {{TeeTestS1, 100}, {TeeTestS2, 150}});
    // S1 reaches 0 after losing 100, so S2 also loses just 100 (150 to 50) and the difference of
    // 50 between the runs survives.
    EXPECT_EQ(item->setParameter(-999, -500), 1);
    EXPECT_EQ(item->parameterValue(TeeTestS1), 0);
    EXPECT_EQ(item->parameterValue(TeeTestS2), 50);
    // Starting from 0 and 50, both runs gain 30. As S1 starts at 0, moving by 30 and moving to 30
    // would look the same here.
    EXPECT_EQ(item->setParameter(-998, 30), 1);
    EXPECT_EQ(item->parameterValue(TeeTestS1), 30);
    EXPECT_EQ(item->parameterValue(TeeTestS2), 80);
}

TEST_F(TeeTest, ALevelHeelHasNoNotchesAndNoFoldRecord)
{
    // With S2 at 250 the heel is level, with 150 it slopes; both cases give five parts, the heel
    // wrapper last at index 4.
    for (double s2 : {250.0, 150.0}) {
        auto item = make(1, {{TeeTestS2, s2}});
        ASSERT_EQ(item->buildParts(0, nullptr), 1);
        ASSERT_EQ(item->parts.count(), 5);
        const bool level = s2 == 250;
        const Part* heel = item->parts.at(4);
        // A part without bends may have no bend list at all, so a null pointer counts as 0.
        const int bends = heel->bends ? heel->bends->count() : 0;
        EXPECT_EQ(bends, level ? 0 : 1) << s2;
        EXPECT_TRUE(AllIslandsClosed(*item)) << s2;
    }
    // The sloped heel has a notch at each end of its slope; the level one none.
    auto level = make(1, {{TeeTestS2, 250}});
    auto sloped = make(1);
    level->buildParts(0, nullptr);
    sloped->buildParts(0, nullptr);
    // Comparing the two outlines cancels the notches they share and leaves the two that the slope
    // adds.
    EXPECT_EQ(outlineNotches(*sloped->parts.at(0)) - outlineNotches(*level->parts.at(0)), 2);
}

TEST_F(TeeTest, ASlopedHeelTakesSeparatePartsInPlaceOfTheBody)
{
    // Option 3 at 0 asks for the one-piece body. The level heel gets it, while the default sloped
    // heel below ends with five separate parts despite the same option.
    auto body = make(1, {{TeeTestS2, 250}}, {{3, 0}});
    ASSERT_EQ(body->buildParts(0, nullptr), 1);
    EXPECT_EQ(body->parts.count(), 3) << "the body and the two throat wrappers";
    EXPECT_TRUE(AllIslandsClosed(*body));
    auto sloped = make(1, {}, {{3, 0}});
    ASSERT_EQ(sloped->buildParts(0, nullptr), 1);
    EXPECT_EQ(sloped->parts.count(), 5) << "two cheeks, two throat wrappers and the heel wrapper";
    EXPECT_TRUE(AllIslandsClosed(*sloped));
}

TEST_F(TeeTest, SquareThroatsAreCornersWithTheNotch)
{
    // Option 6 sets the notch size; the unusual 12 lets the count below pick out the throat
    // notches by size.
    auto item = make(ItemClass1218::SquarePattern, {}, {{6, 12}});
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    int sized = 0;
    for (Island* island : item->parts.at(0)->islands)
        for (int p = 0; island->kind == IslandOuter && p < island->pathCount(); ++p)
            for (int e = 0; e < island->path(p)->count(); ++e)
                if (const auto* notch = dynamic_cast<const NotchElement*>(island->path(p)->element(e)))
                    sized += notch->size == 12;
    EXPECT_EQ(sized, 2) << "one at each throat corner; the heel is level";
}

TEST_F(TeeTest, TheModelOnlyPatternHasNoParts)
{
    auto item = make(ItemClass1218::ModelOnlyPattern);
    // Development still reports success with 1, so an empty part list is a valid result for this
    // pattern and not a failure.
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    EXPECT_EQ(item->parts.count(), 0);
    EXPECT_EQ(item->kind(), ItemKindModelOnly);
    EXPECT_EQ(item->wantsSecondPass(), 0);
    ASSERT_EQ(item->buildModel(0, 0), 1);
    EXPECT_GT(item->model->faces.count(), 0);
}

TEST_F(TeeTest, TheThicknessPassMovesTheInletAndLeavesTheExtrasOut)
{
    takeoff().thicknessMode = 1;
    takeoff().allowanceRect = 5;
    // Parameters 11 to 14 bring in the extras, so the first pass has faces that the second can
    // leave out.
    auto item = make(1, {{11, SpecialValueBase}, {12, SpecialValueBase}, {13, 300}, {14, 200}});
    Pattern3d first(item.get()), second(item.get());
    item->fillModel(&first);
    // fillModel reads this flag from the item, so one item fills both models, and the flag is put
    // back afterwards.
    item->secondPass = 1;
    item->fillModel(&second);
    item->secondPass = 0;
    // The corners compared below are valid only once the extents have been computed from the
    // filled models.
    first.computeExtents();
    second.computeExtents();
    EXPECT_NEAR(first.minCorner.y, 0, 1e-9);
    // The allowance of 5 moves the lowest y from 0 to -5.
    EXPECT_NEAR(second.minCorner.y, -5, 1e-9);
    // The second pass: the body's faces alone, none of the vanes', dividers' or blade's.
    EXPECT_LT(second.faces.count(), first.faces.count());
    EXPECT_EQ(second.nextConnectorNumber, 1) << "no connector annotations";
}

} // namespace
} // namespace itemtest
