// The trapezoidal duct's wrapped sides and ONorm values and the folded tray's blank: the checks answer the
// dimension that refuses, the strips follow the non-zero sides, the tray's walls, mitres, fold lines and
// hole rows follow the thickness. Shapes and areas are checked through itemrun as well (folded_cases.cmake).

#include "items/model/tests/ModelTestKit.h"

#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/ItemClasses.h"
#include "items/model/Pattern3d.h"
#include "items/nonduct/ItemClass1278.h"
#include "items/nonduct/ItemClass1305.h"
#include "items/nonduct/ItemClass1366.h"
#include "items/nonduct/NonDuctItemClasses.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

class FoldedShapeTest : public itemtest::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        static bool installed = [] {
            InstallNonDuctItemClasses();
            RegisterItemClasses();
            return true;
        }();
        (void)installed;
    }
    template <class T>
    std::unique_ptr<T> make(int pattern, std::initializer_list<std::pair<int, double>> values, bool owned = true)
    {
        std::unique_ptr<Item> item(MakeItemOfClass(T::TypeId, pattern));
        if (owned)
            item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : values)
            item->parameter(n)->value = value;
        return std::unique_ptr<T>(static_cast<T*>(item.release()));
    }
    // The outlines' and the open strokes' counts and the outlines' area of every built part.
    struct Islands {
        int outlines = 0, holes = 0, strokes = 0;
        double outlineArea = 0;
    };
    static Islands islandsOf(Item& item)
    {
        Islands out;
        for (int p = 0; p < item.parts.count(); ++p) {
            Part* part = item.parts.at(p);
            for (int i = 0; i < part->islandCount(); ++i) {
                Island* island = part->island(i);
                if (island->kind == IslandOuter) {
                    ++out.outlines;
                    out.outlineArea += std::fabs(island->signedArea());
                } else if (island->kind == IslandInner) {
                    ++out.holes;
                } else {
                    ++out.strokes;
                }
            }
        }
        return out;
    }
    itemtest::TestOwner owner;
};

TEST_F(FoldedShapeTest, ChecksAnswerTheDimensionThatRefuses)
{
    struct Case {
        int32_t classId;
        std::vector<std::pair<int, double>> values;
        int answer;
    };
    // The tray's base sides must exceed twice the thickness (0.8): its blank would be empty.
    const Case cases[] = {
        {1278, {}, DimensionsValid},
        {1278, {{ItemClass1278::DuctLength, 0}}, ItemClass1278::DuctLength},
        {1278, {{ItemClass1278::BaseWidth, 24}}, ItemClass1278::BaseWidth},
        {1278, {{ItemClass1278::Height, 0}}, ItemClass1278::Height},
        {1278, {{ItemClass1278::RightSide, -1}}, ItemClass1278::RightSide},
        {1278, {{ItemClass1278::TopOffset, -50}}, DimensionsValid},
        {1278, {{ItemClass1278::TopWidth, 0}, {ItemClass1278::RightSide, 0}, {ItemClass1278::LeftSide, 0}},
         DimensionsValid},
        {1366, {}, DimensionsValid},
        {1366, {{ItemClass1366::TrayLength, 0}}, ItemClass1366::TrayLength},
        {1366, {{ItemClass1366::TrayWidth, 1.6}}, ItemClass1366::TrayWidth},
        {1366, {{ItemClass1366::TrayWidth, 1.7}, {ItemClass1366::Pitch, 25}}, DimensionsValid},
        {1366, {{ItemClass1366::WallHeight, -1}}, ItemClass1366::WallHeight},
        {1366, {{ItemClass1366::Flange3, -1}}, ItemClass1366::Flange3},
        {1366, {{ItemClass1366::Pitch, 0}}, ItemClass1366::Pitch},
        {1366, {{ItemClass1366::Pitch, 9}}, ItemClass1366::Pitch},
        {1366, {{ItemClass1366::Pitch, 30}, {ItemClass1366::HoleDiameter, 30}}, ItemClass1366::Pitch},
        {1366, {{ItemClass1366::Pitch, 24}, {ItemClass1366::HoleDiameter, 0}}, ItemClass1366::Pitch},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item(MakeItemOfClass(c.classId, 1));
        item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : c.values)
            item->parameter(n)->value = value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.classId << " case " << (&c - cases);
    }
}

TEST_F(FoldedShapeTest, TrapezoidWrapsItsNonZeroSides)
{
    using T = ItemClass1278;
    auto item = make<T>(1, {{T::RightSide, 0}, {T::LeftSide, 0}});
    item->readDimensions();
    ASSERT_EQ(item->wrappedSides().size(), 4u);
    EXPECT_NEAR(item->wrappedSides()[0], std::hypot(500, 100), 1e-9);
    EXPECT_NEAR(item->wrappedSides()[2], std::hypot(500, 100), 1e-9);
    item->buildParts(1, nullptr);
    ASSERT_EQ(item->parts.count(), 1);
    const double around = 2 * std::hypot(500, 100) + 400 + 600;
    EXPECT_NEAR(islandsOf(*item).outlineArea, around * 600, 1e-6 * around * 600);

    // Vertical slopes: G 0 and C = A.
    auto upright = make<T>(1, {{T::TopOffset, 0}, {T::TopWidth, 600}, {T::RightSide, 80}});
    upright->readDimensions();
    EXPECT_DOUBLE_EQ(upright->s2, 450);
    EXPECT_DOUBLE_EQ(upright->s1, 420);

    // One strip per side, each as long as the duct.
    auto apart = make<T>(1, {{T::LeftSide, 0}});
    apart->optionValue(T::StripPerSide) = 1;
    apart->buildParts(1, nullptr);
    EXPECT_EQ(apart->parts.count(), 5);
    EXPECT_EQ(islandsOf(*apart).outlines, 5);
    Pattern3d model(apart.get());
    apart->fillModel(&model);
    EXPECT_EQ(model.faces.count(), 5);
}

TEST_F(FoldedShapeTest, TheOnormFormFifteenTakesItsLabelsAndAnswersTheWrappedArea)
{
    using T = ItemClass1278;
    auto plain = make<T>(1, {});
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(plain->parameter(n)->label, -1);
    EXPECT_EQ(plain->onormCode, 0);

    auto onorm = make<T>(T::OnormPattern, {{T::RightSide, 0}, {T::LeftSide, 0}});
    const int32_t labels[] = {2225, 2226, 2237, 2238, 2228, 2239, 2227};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(onorm->parameter(n)->label, labels[n]);
    EXPECT_EQ(onorm->onormCode, 15);
    EXPECT_DOUBLE_EQ(onorm->onormDimensionValue(9), 600);
    EXPECT_DOUBLE_EQ(onorm->onormDimensionValue(6), 100);
    EXPECT_DOUBLE_EQ(onorm->onormDimensionValue(7), 0);
    onorm->buildParts(1, nullptr);
    EXPECT_NEAR(onorm->onormDerivedValue(), islandsOf(*onorm).outlineArea, 1e-6);
}

TEST_F(FoldedShapeTest, TheTrayBlankTakesTheThicknessOffItsBends)
{
    using T = ItemClass1366;
    const double t = 0.8;
    // No walls: the base grown back by t at every side without a flange, the flanges folded from the base.
    auto flat = make<T>(1, {{T::WallHeight, 0}, {T::Flange1, 0}, {T::Flange2, 0}, {T::Flange3, 0}, {T::Flange4, 0}});
    for (int k = T::Rows1; k <= T::Rows4; ++k)
        flat->optionValue(k) = T::NoRows;
    flat->buildParts(1, nullptr);
    EXPECT_NEAR(islandsOf(*flat).outlineArea, (500 - 2 * t + 2 * t) * (1000 - 2 * t + 2 * t), 1e-6);

    // A flange of 0 on side 2 only: that wall is H - t and its corners are not mitred.
    auto open = make<T>(1, {{T::Flange2, 0}});
    for (int k = T::Rows1; k <= T::Rows4; ++k)
        open->optionValue(k) = T::NoRows;
    open->buildParts(1, nullptr);
    const double Wi = 500 - 2 * t, Li = 1000 - 2 * t, f = 25 - t, wall = 50 - 2 * t;
    const double expected = Wi * Li + Li * (50 - t) + 2 * Wi * wall + Li * wall + 2 * f * (Wi - f) + f * (Li - f);
    EXPECT_NEAR(islandsOf(*open).outlineArea, expected, 1e-6);

    // Fold lines: each twice, two per side with a wall and a flange, one where the flange is 0.
    open->optionValue(T::FoldMarks) = 0;
    open->buildParts(1, nullptr);
    EXPECT_EQ(islandsOf(*open).strokes, 2 * (2 + 2 + 2 + 1));
    // A sheet-metal tray whose model is still refined as a round one's, without lines in the flat views.
    EXPECT_EQ(open->refinesModelFaces(), 1);
    EXPECT_EQ(open->drawsLinesInFlatViews(), 0);
}

TEST_F(FoldedShapeTest, TrayHoleRowsStopShortOfTheFarEnd)
{
    using T = ItemClass1366;
    // Side 1 of 500 from 76.2 at 152.4: three holes leave 118.6 to the far end; an Em of 120 drops one.
    auto tray = make<T>(1, {});
    tray->readDimensions();
    EXPECT_EQ(tray->sides[1].holes, 3);
    EXPECT_EQ(tray->sides[4].holes, 6);
    EXPECT_NEAR(tray->s4, 1000 - 76.2 - 5 * 152.4, 1e-9);
    tray->optionValue(T::LeastEndDistance) = 120;
    tray->readDimensions();
    EXPECT_EQ(tray->sides[1].holes, 2);
    // Em beyond the side: no hole (a count that kept the rule's last hole would put holes within Em).
    tray->optionValue(T::LeastEndDistance) = 5000;
    tray->readDimensions();
    EXPECT_EQ(tray->sides[1].holes, 0);
    EXPECT_EQ(tray->sides[4].holes, 0);
    EXPECT_NEAR(tray->s4, 1000 - 76.2 + 152.4, 1e-9);

    // Entry 7 with the flange not larger than the hole: the wall row alone; the default's three rows.
    auto fits = make<T>(1, {{T::Flange1, 9}});
    fits->optionValue(T::Rows1) = T::RowsThatFit;
    fits->readDimensions();
    EXPECT_FALSE(fits->sides[1].base);
    EXPECT_FALSE(fits->sides[1].flangeRow);
    EXPECT_TRUE(fits->sides[1].wall);
    for (int k = T::Rows1; k <= T::Rows4; ++k)
        fits->optionValue(k) = k == T::Rows1 ? T::RowsThatFit : T::NoRows;
    fits->buildParts(1, nullptr);
    EXPECT_EQ(islandsOf(*fits).holes, 3);

    // The folded model: base, four walls and four flanges; the flanges go without a flange of 0.
    Pattern3d model(tray.get());
    tray->fillModel(&model);
    EXPECT_EQ(model.faces.count(), 9);
    auto bare = make<T>(1, {{T::Flange1, 0}, {T::Flange2, 0}, {T::Flange3, 0}, {T::Flange4, 0}});
    Pattern3d walls(bare.get());
    bare->fillModel(&walls);
    EXPECT_EQ(walls.faces.count(), 5);
}

TEST_F(FoldedShapeTest, TheOvalElbowsHeelPieceFollowsTheHeelCut)
{
    using E = ItemClass1305;
    const struct {
        std::vector<std::pair<int, double>> values;
        int answer;
    } checks[] = {
        {{}, DimensionsValid},
        {{{E::HeelCut, 75}}, DimensionsValid},
        {{{E::HeelCut, 75.01}}, E::CutTooDeep},
        {{{E::Depth, 250}}, E::NoFlats},
        {{{E::Width, 5}, {E::Depth, 5}, {E::HeelCut, 0}}, E::NoFlats},
        {{{E::Width, 4.99}, {E::Depth, 5}, {E::HeelCut, 0}}, E::Width},
        {{{E::Extension2, 4.99}}, E::Extension2},
        {{{E::HeelCut, -1}}, E::HeelCut},
    };
    for (const auto& c : checks) {
        auto elbow = make<E>(1, {});
        for (const auto& [n, value] : c.values)
            elbow->parameter(n)->value = value;
        EXPECT_EQ(elbow->checkDimensions(0), c.answer) << (&c - checks);
    }

    // No cut: six parts, no heel piece, each flank a quarter of the half-round's segments.
    auto uncut = make<E>(1, {{E::HeelCut, 0}});
    uncut->buildParts(1, nullptr);
    EXPECT_EQ(uncut->parts.count(), 6);
    EXPECT_EQ(uncut->K, 0);
    EXPECT_EQ(uncut->M, 12);
    // Defaults: the heel angle arccos(25 / 75) and the heel piece as the seventh part.
    auto elbow = make<E>(1, {});
    elbow->buildParts(1, nullptr);
    EXPECT_EQ(elbow->parts.count(), 7);
    EXPECT_NEAR(elbow->a, std::acos(25.0 / 75.0) * 180 / Pi, 1e-9);
    EXPECT_EQ(elbow->K, 18);
    // The cut through the whole half-round: no flank, the heel wraps straight across.
    auto through = make<E>(1, {{E::HeelCut, 75}});
    through->buildParts(1, nullptr);
    EXPECT_EQ(through->M, 0);
    EXPECT_EQ(through->K, 24);
    EXPECT_EQ(through->parts.count(), 7);
    // Both arcs of the heel piece meet where the cut leaves the half-round.
    std::vector<Point3D> legB, legA;
    elbow->heelArcs(legB, legA);
    ASSERT_EQ(legA.size(), 19u);
    EXPECT_TRUE(legA.front().x == legB.front().x && legA.back().y == legB.back().y);
}

} // namespace
