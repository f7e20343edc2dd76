// The double-bend offset: the strips' forming records, the air turn sets, the notch sizes not given, the
// ONorm pattern without its labels, and the refusal of straights that would turn negative, which the
// drawings cannot show (itemrun's check_double_offsets.py measures the shapes).

#include "items/transitions/ItemClass1225.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "geometry/PathElement.h"
#include "items/model/Def3DFace.h"
#include "items/model/Def3DLine.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Pattern3d.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace itemtest {
namespace {

using Offset = ItemClass1225;

class DoubleOffsetTest : public ItemTest {
protected:
    std::unique_ptr<Offset> make(int pattern, std::initializer_list<std::pair<int, double>> values = {})
    {
        auto item = std::make_unique<Offset>(pattern);
        item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : values)
            item->parameter(n)->value = value;
        return item;
    }
    // The sizes of the notches on the part's outline.
    static std::vector<double> notchSizes(const Part& part)
    {
        std::vector<double> sizes;
        for (Island* island : part.islands)
            for (int p = 0; p < island->pathCount(); ++p)
                for (int e = 0; e < island->path(p)->count(); ++e)
                    if (auto* notch = dynamic_cast<const NotchElement*>(island->path(p)->element(e)))
                        sizes.push_back(notch->size);
        return sizes;
    }
    TestOwner owner;
};

TEST_F(DoubleOffsetTest, SquareTurnsFoldAndRadiiFormOnBothStrips)
{
    struct Case {
        int pattern;
        int kind;               // 1 a fold, 2 a bend at its radius
        double positions[2][2]; // sides B and A
    } cases[] = {{Offset::LengthPattern, 1, {{0, 0}, {0, 0}}}, {1, 2, {{50, 200}, {200, 50}}}};
    for (const Case& c : cases) {
        auto item = make(c.pattern);
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << c.pattern;
        ASSERT_EQ(item->buildParts(0, nullptr), 1) << c.pattern;
        ASSERT_EQ(item->parts.count(), 4);
        EXPECT_EQ(item->parts.at(0)->bends, nullptr) << "the cheeks carry no forming records";
        const double angles[2][2] = {{90, -90}, {-90, 90}};
        for (int s = 0; s < 2; ++s) {
            const PartBendList* bends = item->parts.at(2 + s)->bends;
            ASSERT_NE(bends, nullptr);
            ASSERT_EQ(bends->bends.count(), 2);
            for (int i = 0; i < 2; ++i) {
                const PartBend* bend = bends->bends.at(i);
                EXPECT_EQ(bend->kind, c.kind) << c.pattern << " " << s << " " << i;
                EXPECT_EQ(bend->number, 2);
                EXPECT_EQ(bend->angle, angles[s][i]) << c.pattern << " " << s << " " << i;
                EXPECT_EQ(bend->offset, c.positions[s][i]) << c.pattern << " " << s << " " << i;
            }
        }
        // Options 2 and 3 not given: the square corners' notches take their size from the path (-1).
        if (c.pattern == Offset::LengthPattern)
            for (int p = 0; p < 4; ++p) {
                const std::vector<double> sizes = notchSizes(*item->parts.at(p));
                EXPECT_EQ(sizes, std::vector<double>(sizes.size(), -1)) << "part " << p;
                EXPECT_FALSE(sizes.empty()) << "part " << p;
            }
    }
    // The square turns of pattern 11 offer their air turns; a radius as an input takes them away.
    auto square = make(Offset::LengthPattern);
    EXPECT_EQ(square->airturnSetCount(), 2);
    EXPECT_EQ(make(1)->airturnSetCount(), 0);
    for (int n = Offset::Heel1; n <= Offset::Throat2; ++n) {
        auto item = make(Offset::LengthPattern);
        item->setParameterPrimary(n);
        EXPECT_EQ(item->airturnSetCount(), 0) << n;
    }
    // Without the job item's air turn records nothing is made for them.
    ASSERT_EQ(square->buildParts(0, nullptr), 1);
    EXPECT_EQ(square->airturn1, nullptr);
    EXPECT_EQ(square->airturn2, nullptr);
    EXPECT_EQ(square->parts.at(0)->islands.count(), 1);
}

TEST_F(DoubleOffsetTest, StraightsThatWouldTurnNegativeNameTheirParameter)
{
    struct Case {
        int pattern;
        std::initializer_list<std::pair<int, double>> values;
        int expected;
    } cases[] = {
        {1, {}, DimensionsValid},
        {1, {{Offset::Offset, 250}}, DimensionsValid},                 // A2 = 0: still a cheek
        {1, {{Offset::Offset, 200}}, Offset::Offset},                  // below H1 + T2: A2 < 0
        {1, {{Offset::Offset, 280}, {Offset::Width2, 200}}, Offset::Offset},   // B2 < 0 on the narrower end
        {Offset::LengthPattern, {{Offset::Middle, 400}}, Offset::Middle},      // overall below L1 + L2
        {1, {{Offset::Heel1, 700}}, Offset::Heel1},
        {1, {{Offset::Throat1, 300}}, Offset::Throat1},
        {1, {{Offset::Heel2, 700}}, Offset::Heel2},
        {1, {{Offset::Throat2, 300}, {Offset::Offset, 600}}, Offset::Throat2},
        {1, {{Offset::Heel1, -10}}, Offset::Heel1},
    };
    for (const Case& c : cases) {
        auto item = make(c.pattern, c.values);
        EXPECT_EQ(item->checkDimensions(0), c.expected) << c.pattern << " " << c.expected;
    }
}

// Option 5 with the database's percentage setting: W2 follows W1 and is no input; not given (message 44)
// or without the setting W2 stays an input.
TEST_F(DoubleOffsetTest, PercentageOptionMakesWidth2FollowWidth1)
{
    struct Case {
        int setting;
        double percent;
        double w2;
        int32_t state;
    } cases[] = {{1, 150, 600, ParameterCalculated}, {1, SpecialValueBase, 400, ParameterInput},
                 {0, 150, 400, ParameterInput}};
    for (const Case& c : cases) {
        takeoff().percentageDimensions = c.setting;
        auto item = make(1);
        item->optionValue(Offset::Width2Percent) = c.percent;
        item->readDimensions();
        EXPECT_EQ(item->W2, c.w2) << c.setting << " " << c.percent;
        EXPECT_EQ(item->parameter(Offset::Width2)->state, c.state) << c.setting << " " << c.percent;
        EXPECT_EQ(item->option(Offset::Width2Percent)->specialValues, std::vector<int32_t>{44});
    }
    takeoff().percentageDimensions = 0;
}

TEST_F(DoubleOffsetTest, OnormPatternKeepsLabelsAndOrderWithoutTheSetting)
{
    auto item = make(Offset::OnormPattern);
    item->applyOnormLabels();
    EXPECT_EQ(item->onormCode, 131);
    const int32_t labels[] = {208, 1, 210};
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(item->parameter(n)->label, labels[n]) << n;
}

// The fixture's air turn table: record 1, four vanes 50 apart, for any size.
bool OffsetTestAirturn(int index, double, double, double, double, double, AirturnRecordFacts& out)
{
    if (index != 1)
        return false;
    out.vanePitch = 50;
    out.vaneCount = 4;
    return true;
}

// With a record on both air turn sets each square turn gets its rail across the turn (the middle run's
// width by the end's width, from the throat's corner) and its vanes in the model: four lines a vane.
TEST_F(DoubleOffsetTest, AirturnRecordsOnBothTurnsAddRailsAndVanes)
{
    auto saved = TheItemModelHooks().airturnRecord;
    TheItemModelHooks().airturnRecord = OffsetTestAirturn;
    auto item = make(Offset::LengthPattern, {{Offset::Width2, 300}});
    Pattern3d plain;
    item->fillModel(&plain);
    EXPECT_EQ(item->airturn1, nullptr);
    owner.airturnRecords = {1, 1};
    Pattern3d vaned;
    item->fillModel(&vaned);
    ASSERT_NE(item->airturn1, nullptr);
    ASSERT_NE(item->airturn2, nullptr);
    EXPECT_EQ(item->airturn1->dx, item->M);
    EXPECT_EQ(item->airturn1->dy, 400);
    EXPECT_EQ(item->airturn2->dx, item->M);
    EXPECT_EQ(item->airturn2->dy, 300);
    EXPECT_EQ(vaned.entities.count() - plain.entities.count(), 2 * 4 * 4);
    TheItemModelHooks().airturnRecord = saved;
    owner.airturnRecords.clear();
}

// End 1's connector (record 9) with the allowance the test sets.
double OffsetTestAllowance = 0;
bool OffsetTestConnector(int index, ConnectorRecordFacts& out)
{
    if (index != 9)
        return false;
    out.allowance = OffsetTestAllowance;
    return true;
}

// An allowance longer than leg 1's throat straight (B1 = 200 by default): the straight goes, the throat
// radius gives up the shortfall and the middle straight takes it; within 0.00004 of the unit scale the
// radius is exactly 0. Leg 1's heel straight (A1 = 450) only shortens.
TEST_F(DoubleOffsetTest, AnAllowanceLongerThanItsLegShrinksTheTurnsRadius)
{
    auto saved = TheItemModelHooks().connectorRecord;
    TheItemModelHooks().connectorRecord = OffsetTestConnector;
    owner.connectors[{1, 0}].connectorIndex = 9;
    struct Case {
        double allowance, B1, T1, B2, A1;
    } cases[] = {
        {100, 100, 50, 50, 350},
        {220, 0, 30, 70, 230},
        {250 - 0.0005, 0, 0, 100 - 0.0005, 200.0005},
    };
    for (const Case& c : cases) {
        OffsetTestAllowance = c.allowance;
        auto item = make(1);
        item->readDimensions();
        item->applyConnectorAllowances(false);
        EXPECT_EQ(item->B1, c.B1) << c.allowance;
        EXPECT_NEAR(item->T1, c.T1, 1e-9) << c.allowance;
        EXPECT_NEAR(item->B2, c.B2, 1e-9) << c.allowance;
        EXPECT_NEAR(item->A1, c.A1, 1e-9) << c.allowance;
        EXPECT_NEAR(item->M, item->A1 + item->H1 - item->B1 - item->T1, 1e-9) << c.allowance;
    }
    TheItemModelHooks().connectorRecord = saved;
}

// The first parameter set had options 0 to 4; option 5 (W2 as a percentage) came with set 2. Every upgrade
// hides options 0 and 1 and makes the notch sizes optional.
Bytes DoubleOffsetRecord(bool current)
{
    const int32_t labels[] = {208, 1, 210, 120, 119, 77, 212, 1058, 214, 1059, 215};
    const double values[] = {400, 400, 400, 400, 250, 250, 300, 200, 50, 200, 50};
    std::vector<Bytes> parameters;
    for (int n = 0; n < 11; ++n)
        parameters.push_back(LengthParameter(labels[n], n, values[n]));
    const int32_t unused = current ? OptionKindInactive : OptionKindInteger;
    const double notch = current ? SpecialValueBase : -1;
    const std::vector<int32_t> optional = current ? std::vector<int32_t>{553} : std::vector<int32_t>{};
    std::vector<Bytes> options = {
        RangeOptionBlock(IntegerOption::TypeId, 51, 0, 0, 0, 90, unused),
        RangeOptionBlock(IntegerOption::TypeId, 51, 1, 0, 0, 90, unused),
        RangeOptionBlock(RangeOption::TypeId, 58, 2, notch, current ? 0 : -2, 100, OptionKindNumber,
                         UnitKindLengthOrCode, optional),
        RangeOptionBlock(RangeOption::TypeId, 59, 3, notch, current ? 0 : -2, 100, OptionKindNumber,
                         UnitKindLengthOrCode, optional),
        RangeOptionBlock(RangeOption::TypeId, 106, 4, 20, 10, 90, OptionKindNumber),
    };
    if (current)
        options.push_back(RangeOptionBlock(RangeOption::TypeId, 3214, 5, SpecialValueBase, 20, 500, OptionKindNumber,
                                           UnitKindPlain, {44}));
    return ItemFile(Offset::TypeId, 1, current ? 2 : 1, parameters, options);
}

// The upgraded record and the golden one go to files beside each other: CTest compares them with cmp.
TEST_F(DoubleOffsetTest, FirstRecordGainsThePercentageAndWritesTheGoldenBytes)
{
    InstallTransitionClassesOnce();
    const std::string folder = std::string(BINARY_DIR) + "/items/transitions/golden/";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string older = folder + "1225-version-1.bin", golden = folder + "1225-version-2.golden",
                      written = folder + "1225-version-2.rewritten";
    archivetest::WriteFileBytes(older, DoubleOffsetRecord(false));
    archivetest::WriteFileBytes(golden, DoubleOffsetRecord(true));
    std::unique_ptr<Item> item;
    {
        Archive archive(older.c_str(), ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        ASSERT_FALSE(archive.failed());
    }
    ASSERT_NE(dynamic_cast<Offset*>(item.get()), nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, 2);
    {
        Archive archive(written.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    EXPECT_EQ(archivetest::ReadFileBytes(written), DoubleOffsetRecord(true).v);
    // A new item writes the current record.
    auto fresh = make(1);
    const std::string made = folder + "1225-made.bin";
    {
        Archive archive(made.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(fresh.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    EXPECT_EQ(archivetest::ReadFileBytes(made), DoubleOffsetRecord(true).v);
}

} // namespace
} // namespace itemtest

namespace itemtest {
namespace {

// The model's edge lines: the cheeks' straight edges and, where no turn's wall stands, the edges across
// between the cheeks, each with its style. Every line is an edge of one of the model's faces, so each
// lies where the faces say the duct is.
TEST_F(DoubleOffsetTest, ModelLinesAreTheFacesEdgesWithTheirStyles)
{
    const std::vector<int> cheek = {11, 13, 25, 13, 25, 41, 11, 41};
    struct Case {
        int pattern;
        std::vector<std::pair<int, double>> values;
        std::vector<int> across;
    } cases[] = {
        {1, {}, {54, 50, 50, 34}},
        // Pattern 11 turns square: its radii are calculated as 0.
        {Offset::LengthPattern, {}, {54, 22, 22, 50, 50, 50, 50, 34}},
        // Square turns: the corner edges come back where the turns' walls would stand.
        {1, {{Offset::Heel1, 0}, {Offset::Throat1, 0}, {Offset::Heel2, 0}, {Offset::Throat2, 0}},
         {54, 22, 22, 50, 50, 50, 50, 34}},
        {1, {{Offset::Heel1, 0}, {Offset::Throat2, 0}}, {54, 22, 22, 50, 50, 34}},
    };
    for (const Case& c : cases) {
        auto item = make(c.pattern);
        for (auto [n, v] : c.values)
            item->parameterValue(n) = v;
        Pattern3d model;
        item->fillModel(&model);
        std::vector<int> styles;
        for (const Def3D* entity : model.entities) {
            auto* line = dynamic_cast<const Def3DLine*>(entity);
            if (!line || line->viewMask != 1)
                continue;
            styles.push_back(line->style);
            bool onFace = false;
            for (const Def3DFace* face : model.faces)
                for (int k = 0; k < 4 && !onFace; ++k) {
                    const Point3D& a = face->corners[k];
                    const Point3D& b = face->corners[(k + 1) % 4];
                    onFace = (a.distanceTo(line->from) < 1e-9 && b.distanceTo(line->to) < 1e-9) ||
                             (b.distanceTo(line->from) < 1e-9 && a.distanceTo(line->to) < 1e-9);
                }
            EXPECT_TRUE(onFace) << c.pattern << ": a line of style " << line->style << " is no face's edge";
        }
        std::vector<int> expected = cheek;
        expected.insert(expected.end(), cheek.begin(), cheek.end());
        expected.insert(expected.end(), c.across.begin(), c.across.end());
        std::sort(styles.begin(), styles.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(styles, expected) << c.pattern << " " << c.values.size();
    }
}

} // namespace
} // namespace itemtest
