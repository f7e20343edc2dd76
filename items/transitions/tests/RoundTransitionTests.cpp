// The round reducer's measuring conventions, its seams and its taper angle; the conical tap's first
// version brought up to date; the dished end's profile solved for its three givens and its seam holes.

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/components/RoundBranchPiece.h"
#include "items/transitions/ItemClass1221.h"
#include "items/transitions/ItemClass1279.h"
#include "items/transitions/ItemClass1292.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace itemtest {
namespace {

class RoundTransitionTest : public ItemTest {
protected:
    TestOwner owner;
};

// Into the centre-line convention and back: the offsets and the length as they were.
TEST_F(RoundTransitionTest, ReducerConventionsRoundTrip)
{
    auto reducer = MakeBodyItem<ItemClass1221>(71, owner, {{2, 420}, {3, 75}});
    reducer->radiusToCentre();
    EXPECT_NEAR(reducer->parameterValue(3), 75 - 50, 1e-12);
    EXPECT_NEAR(reducer->parameterValue(2), std::hypot(420.0, 25.0), 1e-12);
    reducer->radiusToThroat();
    EXPECT_NEAR(reducer->parameterValue(2), 420, 1e-9);
    EXPECT_NEAR(reducer->parameterValue(3), 75, 1e-9);
    // In the centre-line convention the length runs between the end centres: L is its axial part.
    owner.setting = 1;
    reducer->radiusToCentre();
    reducer->readDimensions();
    EXPECT_NEAR(reducer->L, 420, 1e-9);
    EXPECT_NEAR(reducer->O1, 75, 1e-9);
}

// Three pieces from 300 degrees: seams at 300, 60 and 180 and, off the cone, a segment count that is a
// multiple of 12 not below the table's 48.
TEST_F(RoundTransitionTest, ReducerSeams)
{
    auto reducer = MakeBodyItem<ItemClass1221>(1, owner, {});
    reducer->optionValue(ItemClass1221::Pieces) = 3;
    reducer->optionValue(ItemClass1221::SeamAngle) = 300;
    reducer->readDimensions();
    ASSERT_FALSE(reducer->piece->cone);
    EXPECT_EQ(reducer->piece->seamAngles, (std::vector<double>{300, 60, 180}));
    EXPECT_EQ(reducer->segments % 12, 0);
    EXPECT_GE(reducer->segments, reducer->diameterRowValue(300));
    EXPECT_LT(reducer->segments - 12, reducer->diameterRowValue(300));
    EXPECT_EQ(reducer->piece->splitIndexes.size(), 3u);
}

// The taper angle given gives the length, listed with the angled end's extension part; the length given
// lists the taper angle, an increaser's too; an angle of 0 or 90 is refused by its index.
TEST_F(RoundTransitionTest, ReducerTaperAngle)
{
    auto reducer = MakeBodyItem<ItemClass1221>(51, owner, {{7, 10}});
    reducer->optionValue(ItemClass1221::LengthOrAngle) = 1;
    reducer->readDimensions();
    EXPECT_NEAR(reducer->L, 50 / tand(10), 1e-9);
    EXPECT_NEAR(reducer->parameterValue(2), 50 / tand(10), 1e-9);
    EXPECT_EQ(reducer->checkDimensions(0), DimensionsValid);
    // With the angled end the listed length takes the extension part E1 + E2 sin 90 as well.
    reducer->optionValue(ItemClass1221::AngledEnd) = 1;
    reducer->readDimensions();
    EXPECT_NEAR(reducer->L, 50 / tand(10), 1e-9);
    EXPECT_NEAR(reducer->parameterValue(2), 50 / tand(10) + 50 + 50, 1e-9);
    for (double bad : {0.0, 90.0, -5.0}) {
        reducer->parameterValue(7) = bad;
        EXPECT_EQ(reducer->checkDimensions(0), ItemClass1221::TaperAngle) << bad;
    }
    auto increaser = MakeBodyItem<ItemClass1221>(51, owner, {{0, 200}, {1, 300}});
    increaser->readDimensions();
    EXPECT_NEAR(increaser->parameterValue(7), std::atan(50.0 / 300) * 180 / Pi, 1e-9);
    EXPECT_NEAR(increaser->D1, 200, 1e-12);
    EXPECT_NEAR(increaser->D2, 300, 1e-12);
    EXPECT_TRUE(increaser->piece->cone);
}

// The tap's record: six dimensions and five options; from version 2 on the cut angle relabelled and the
// cone's half-angle seventh.
Bytes TapRecord(int version)
{
    std::vector<Bytes> parameters = {
        LengthParameter(96, 0, 300), LengthParameter(97, 1, 200), LengthParameter(120, 2, 300),
        LengthParameter(1380, 3, 50, {553}), LengthParameter(version < 2 ? 3 : 4035, 4, 45, {}, ParameterInput, UnitKindPlain),
        LengthParameter(1384, 5, 25)};
    if (version >= 2)
        parameters.push_back(LengthParameter(4288, 6, 15, {}, ParameterInput, UnitKindPlain));
    return ItemFile(1292, 1, version, parameters,
                    {ChoiceOptionBlock(112, 0, 0, {113, 114, 115}, OptionKindChoice),
                     RangeOptionBlock(IntegerOption::TypeId, 99, 1, 1, 1, 100, OptionKindInteger),
                     RangeOptionBlock(RangeOption::TypeId, 98, 2, 0, 0, 360, OptionKindNumber),
                     RangeOptionBlock(RangeOption::TypeId, 1733, 3, 0, -100, 100, OptionKindNumber),
                     RangeOptionBlock(RangeOption::TypeId, 199, 4, 0, 0, 100, OptionKindNumber)});
}

// A first-version record (built by hand) measured the length to the cut's centre: read and brought up to
// date it switches its owner's centre-line setting on and writes the current record, which CTest compares
// with the golden bytes by cmp; a current record leaves the owner alone.
TEST_F(RoundTransitionTest, TapFirstRecordSwitchesTheOwnersSetting)
{
    InstallTransitionClassesOnce();
    const std::string folder = std::string(BINARY_DIR) + "/items/transitions/golden/";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string older = folder + "1292-version-1.bin", golden = folder + "1292-version-2.golden",
                      written = folder + "1292-version-2.rewritten";
    archivetest::WriteFileBytes(older, TapRecord(1));
    archivetest::WriteFileBytes(golden, TapRecord(2));
    for (const std::string& path : {older, golden}) {
        TestOwner reader;
        std::unique_ptr<Item> item;
        {
            Archive archive(path.c_str(), ArchiveRead);
            item.reset(archive.readObjectAs<Item>());
            ASSERT_FALSE(archive.failed());
        }
        ASSERT_NE(dynamic_cast<ItemClass1292*>(item.get()), nullptr);
        item->setOwner(&reader);
        item->ensureCalculated();
        EXPECT_EQ(reader.setting, path == older ? 1 : 0) << path;
        EXPECT_EQ(item->parameterSetVersion, ItemClass1292::CurrentVersion);
        if (path != older)
            continue;
        Archive archive(written.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    const std::vector<uint8_t> bytes = archivetest::ReadFileBytes(written), expected = TapRecord(2).v;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(expected.begin(), expected.end()));
}

// The tap cut square on a cylinder: the cut is the cylinder's circle; a cut along the side is refused.
TEST_F(RoundTransitionTest, TapCut)
{
    TestOwner plain;
    ItemClass1292 tap(1);
    tap.parameterSetVersion = ItemClass1292::CurrentVersion;
    tap.ensureCalculated();
    tap.addParameter(new Parameter(6, 0, 4288, UnitKindPlain));
    tap.parameterValue(4) = 90;
    tap.parameterValue(6) = 0;
    tap.readDimensions();
    EXPECT_NEAR(tap.W, tap.D0, 1e-9);
    EXPECT_NEAR(tap.N, tap.R0, 1e-9);
    EXPECT_EQ(tap.checkDimensions(0), DimensionsValid);
    tap.parameterValue(6) = 15;
    tap.parameterValue(4) = 15;
    EXPECT_EQ(tap.checkDimensions(0), ItemClass1292::CutAngle);
}

// Height given: the crown radius (a^2 + L^2 - Pk^2) / (2 (L - Pk)) and sin alpha = a / (Pc - Pk); crown
// given: the height back; a hemisphere; a crown shorter than the knuckle refused once.
TEST_F(RoundTransitionTest, DishedProfile)
{
    auto cap = MakeBodyItem<ItemClass1279>(1, owner, {});
    cap->readDimensions();
    EXPECT_NEAR(cap->Pc, 700, 1e-9);
    EXPECT_NEAR(cap->alpha, std::asin(0.6) * 180 / Pi, 1e-9);
    cap->optionValue(ItemClass1279::ProfileGiven) = 1;
    cap->parameterValue(2) = 0;
    cap->readDimensions();
    EXPECT_NEAR(cap->L, 300, 1e-9);
    auto sphere = MakeBodyItem<ItemClass1279>(1, owner, {{2, 500}, {4, 500}});
    sphere->readDimensions();
    EXPECT_NEAR(sphere->alpha, 90, 1e-12);
    EXPECT_EQ(sphere->checkDimensions(0), DimensionsValid);
    auto impossible = MakeBodyItem<ItemClass1279>(1, owner, {{3, 100}});
    impossible->optionValue(ItemClass1279::ProfileGiven) = 1;
    EXPECT_EQ(impossible->checkDimensions(0), DimensionsRefused);
    EXPECT_EQ(impossible->profileError, 0);
}

// The gores' edge connector with allowances of 15 (right) and 10 (left).
bool GoreConnectorRecord(int index, ConnectorRecordFacts& out)
{
    if (index != 7)
        return false;
    out.values[0] = 15;
    out.values[1] = 10;
    return true;
}

struct GoreHoles {
    int circles = 0, marks = 0;
    std::vector<double> ys;
};

GoreHoles HolesOf(Part& part)
{
    GoreHoles found;
    for (int k = 0; k < part.islandCount(); ++k) {
        Island* island = part.islands.at(k);
        if (!island || island->kind == IslandOuter)
            continue;
        Extent box;
        island->extents(box, MaskAll);
        found.ys.push_back((box.minY() + box.maxY()) / 2);
        if (island->kind == IslandInner)
            ++found.circles;
        else
            ++found.marks;
    }
    return found;
}

// Seam holes come in pairs, one at each edge at the same height: circles or point marks (1000001 and
// 1000002, on the cutting and the marking layer, whose names the test database leaves empty); a hole too big
// for the allowances leaves the gores plain. With holes the allowances are drawn into the gore's width.
TEST_F(RoundTransitionTest, DishedSeamHoles)
{
    TheItemModelHooks().connectorRecord = GoreConnectorRecord;
    owner.connectors[{1, 0}].connectorIndex = 7;
    struct Case {
        double q7;
        int circles, marks;
    };
    const Case cases[] = {{10, 6, 0}, {1000001, 0, 6}, {1000002, 0, 6}, {24, 0, 0}, {1000000, 0, 0}};
    for (const Case& c : cases) {
        auto cap = MakeBodyItem<ItemClass1279>(1, owner, {});
        cap->optionValue(ItemClass1279::GoreParts) = 2;
        cap->optionValue(ItemClass1279::HolesPerEdge) = 3;
        cap->optionValue(ItemClass1279::HoleDiameter) = c.q7;
        cap->developFlatPattern();
        ASSERT_EQ(cap->parts.count(), 2) << c.q7;
        std::vector<double> W, S;
        cap->goreStations(W, S);
        for (int p = 0; p < 2; ++p) {
            Part* part = cap->parts.at(p);
            GoreHoles holes = HolesOf(*part);
            EXPECT_EQ(holes.circles, c.circles) << c.q7;
            EXPECT_EQ(holes.marks, c.marks) << c.q7;
            std::sort(holes.ys.begin(), holes.ys.end());
            for (size_t k = 0; k + 1 < holes.ys.size(); k += 2)
                EXPECT_NEAR(holes.ys[k], holes.ys[k + 1], 1e-9) << c.q7;
            Extent box;
            part->islands.at(part->islandCount() - 1)->extents(box, MaskAllPaths);
            const bool drilled = c.circles + c.marks > 0;
            EXPECT_NEAR(box.maxX() - box.minX(), W.back() + (drilled ? 25 : 0), 1e-9) << c.q7;
        }
    }
}

} // namespace
} // namespace itemtest
