// The reducing radius elbow: its four titled pieces (the same at every development), the plain pattern 320,
// the flipped hand, the tangent throat's label and its refusal at 180 degrees, a heel too large to fit, the
// ONorm area of pattern 399, and a record of version 1 brought up to version 3.

#include "items/rectangular/ItemClass1230.h"
#include "items/rectangular/RectangularItemClasses.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "items/components/RectangularRadiusElbow.h"
#include "items/components/tests/OutlinePieceKit.h"
#include "items/model/Def3DFace.h"
#include "items/model/Pattern3d.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

enum : int { ElbowTestW1, ElbowTestD1, ElbowTestW2, ElbowTestD2, ElbowTestA, ElbowTestE4, ElbowTestE5, ElbowTestR,
             ElbowTestHeel, ElbowTestOffset };
enum : int { ElbowTestForm = 0, ElbowTestFrom = 10, ElbowTestHand = 11 };

class ReducingElbowTest : public RectangularItemTest {
protected:
    std::unique_ptr<ItemClass1230> make(int pattern = 1, const IndexValues& parameters = {},
                                        const IndexValues& options = {})
    {
        return RectangularItemTest::make<ItemClass1230>(pattern, parameters, options);
    }
};

TEST_F(ReducingElbowTest, DefaultsDevelopTheSameFourPiecesEveryTime)
{
    auto item = make();
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    ASSERT_EQ(item->parts.count(), 4);
    const int titles[] = {1110, 1111, 1109, 1108};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::string(item->parts.at(i)->name.c_str()), TheDictionary().text(titles[i])) << i;
    // The component takes the allowances off its collars: a fresh one for each development keeps them.
    std::vector<std::vector<OutlinePiece>> first;
    for (const Part* part : item->parts)
        first.push_back(OutlinePieces(*part));
    item->buildParts(0, nullptr);
    ASSERT_EQ(item->parts.count(), 4);
    for (int i = 0; i < 4; ++i) {
        const std::vector<OutlinePiece> again = OutlinePieces(*item->parts.at(i));
        ASSERT_EQ(again.size(), first[size_t(i)].size()) << i;
        for (size_t k = 0; k < again.size(); ++k)
            EXPECT_EQ(again[k].end.distanceTo(first[size_t(i)][k].end), 0) << i << " " << k;
    }
    // The heel's straights at end 2 come from the narrower width: 200 beside the heel radius 200 ...
    EXPECT_NEAR(item->elbow->heelRadius, 200, 1e-12);
    EXPECT_NEAR(item->costMeasure(), (200 + 150) * 90 * Pi / 360 + (25 + 25 + item->elbow->extension1 +
                                                                    item->elbow->extension2) / 2, 1e-9);
}

TEST_F(ReducingElbowTest, PlainPatternHidesTheSecondWidthTheHeelAndTheOffset)
{
    auto item = make(ItemClass1230::PlainPattern, {{ElbowTestD2, 300}});
    for (int n : {ElbowTestW2, ElbowTestHeel, ElbowTestOffset})
        EXPECT_EQ(item->parameter(n)->state, ParameterHidden) << n;
    for (int k : {ElbowTestFrom, ElbowTestHand})
        EXPECT_FALSE(item->isOptionActive(k)) << k;
    item->readDimensions();
    EXPECT_EQ(item->w2, item->w1);
    EXPECT_EQ(item->depthOffset, 100);
    EXPECT_EQ(item->heel, -1);
    EXPECT_NEAR(item->elbow->heelRadius, 150 + 400, 1e-12);
    item->declareConnectors();
    EXPECT_EQ(item->connectorPairFirst(1), ElbowTestW1);
    EXPECT_EQ(item->connectorPairSecond(1), ElbowTestD2);
    auto other = make();
    other->declareConnectors();
    EXPECT_EQ(other->connectorPairFirst(1), ElbowTestW2);
}

// The flipped hand measures the depth offset from the other face: special values 0 and 1 and the option's
// choices change places; the model is the same elbow turned over.
TEST_F(ReducingElbowTest, FlippedHandExchangesTheOffsetsAndTurnsTheModel)
{
    struct Case {
        double value;
        int from;
        double plain, flipped;
    } cases[] = {
        {SpecialValueBase + 0, 0, 0, 200}, {SpecialValueBase + 1, 0, 200, 0}, {SpecialValueBase + 2, 0, 100, 100},
        {30, 0, 30, 400 - 30 - 200}, {30, 1, -30, 30 + 200}, {30, 2, 400 - 30 - 200, 30}, {30, 3, 30 + 200, -30},
    };
    for (const Case& c : cases)
        for (int hand : {0, 1}) {
            auto item = make(1, {{ElbowTestOffset, c.value}}, {{ElbowTestFrom, c.from}, {ElbowTestHand, hand}});
            item->readDimensions();
            EXPECT_EQ(item->depthOffset, hand ? c.flipped : c.plain) << c.value << " from " << c.from;
        }

    auto plain = make(), flipped = make(1, {}, {{ElbowTestHand, 1}});
    ASSERT_EQ(plain->buildModel(0, 1), 1);
    ASSERT_EQ(flipped->buildModel(0, 1), 1);
    Pattern3d& a = *plain->model;
    Pattern3d& b = *flipped->model;
    ASSERT_EQ(a.faces.count(), b.faces.count());
    const Point3D& c = a.centre;
    for (int i = 0; i < a.faces.count(); ++i)
        for (int k = 0; k < 4; ++k) {
            const Point3D& p = a.faces.at(i)->corners[k];
            const Point3D& q = b.faces.at(i)->corners[k];
            EXPECT_NEAR(q.x, 2 * c.x - p.x, 1e-9);
            EXPECT_NEAR(q.y, p.y, 1e-9);
            EXPECT_NEAR(q.z, 2 * c.z - p.z, 1e-9);
        }
}

TEST_F(ReducingElbowTest, TangentThroatLabelAndTheTurnItCannotMake)
{
    auto tangent = make(1, {}, {{ElbowTestForm, 2}});
    tangent->readDimensions();
    EXPECT_EQ(tangent->parameter(ElbowTestR)->label, 1694);
    auto arc = make();
    arc->readDimensions();
    EXPECT_EQ(arc->parameter(ElbowTestR)->label, 6);

    // No tangent pair turns through 180 degrees; an arc does, and the heel of unequal widths takes their mean.
    auto turned = make(1, {{ElbowTestA, 180}}, {{ElbowTestForm, 2}});
    EXPECT_EQ(turned->checkDimensions(0), ElbowTestA);
    auto returnBend = make(1, {{ElbowTestA, 180}, {ElbowTestHeel, SpecialValueBase}});
    returnBend->hideParameter(ElbowTestHeel);
    EXPECT_EQ(returnBend->checkDimensions(0), DimensionsValid);
    EXPECT_NEAR(returnBend->elbow->heelRadius, 150 + 300, 1e-9);
    EXPECT_EQ(returnBend->validate(0, 0), 1);
    EXPECT_EQ(returnBend->buildParts(0, nullptr), 1);
    EXPECT_EQ(returnBend->parts.count(), 4);
    // A heel radius so large that a heel extension falls below 0 is refused as the heel radius.
    EXPECT_EQ(make(1, {{ElbowTestHeel, 2000}})->checkDimensions(0), ElbowTestHeel);
}

// The ONorm area of pattern 399, by hand: the larger end's perimeter times the centreline's developed length.
TEST_F(ReducingElbowTest, OnormAreaOfThePattern)
{
    auto item = make(ItemClass1230::OnormPattern, {{ElbowTestW1, 500}, {ElbowTestD1, 300}, {ElbowTestW2, 400},
                                                   {ElbowTestD2, 250}, {ElbowTestA, 60}, {ElbowTestE4, 30},
                                                   {ElbowTestE5, 40}, {ElbowTestR, 120}});
    EXPECT_EQ(item->onormCode, 21);
    EXPECT_EQ(item->parameter(ElbowTestHeel)->state, ParameterHidden);
    const double perimeter = 2 * (500 + 300);
    const double area = ((120 + 500) * 60 * Pi / 180 + 30 + 40) * perimeter;
    EXPECT_NEAR(item->onormDerivedValue(), std::max(area, GetDatabase().takeoff().areaFactorA * 1e6), 1e-6);
    EXPECT_EQ(item->onormDimensionValue(9), 60);
    EXPECT_EQ(item->onormDimensionValue(12), 120);
}

// A record of version 1 (ten options, two throat forms) reads back through the class table, as the class
// the rectangular fittings install, and is brought up to version 3.
TEST_F(ReducingElbowTest, RecordOfVersionOneUpgrades)
{
    static const bool installed = [] {
        InstallRectangularItemClasses();
        RegisterItemClasses();
        return true;
    }();
    (void)installed;
    ItemClass1230 old(1);
    ASSERT_EQ(old.parameterSetVersion, 1);
    ASSERT_EQ(old.options.count(), 10);
    auto back = ReadBackAs<ItemClass1230>(old, "elbow-v1.bin");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->parameterSetVersion, 1);
    back->ensureCalculated();
    EXPECT_EQ(back->parameterSetVersion, 3);
    ASSERT_EQ(back->options.count(), 12);
    auto* form = dynamic_cast<ChoiceOption*>(back->option(ElbowTestForm));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->choices, (std::vector<int32_t>{69, 70, 35}));
    EXPECT_EQ(back->parameter(ElbowTestOffset)->specialValues, (std::vector<int32_t>{1121, 1122, 837}));
}

} // namespace
} // namespace itemtest
