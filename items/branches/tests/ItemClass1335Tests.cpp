// The round duct with a flat recess: the recess's closed forms, the centred position kept as the fallback,
// the seam steps, the refusals (no part and no coordinate that is not a number for them), the plate's edge
// paths in both forms, and the first stored set brought up to the current one byte for byte.

#include "items/branches/ItemClass1335.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Archive.h"
#include "geometry/Island.h"
#include "geometry/MarkElement.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/tests/ItemRecordKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace itemtest {
namespace {

constexpr double Pi1335 = 3.14159265358979323846;

// Each test builds its item anew through recess(), so a value set for one case can't reach the
// next.
class FlatRecessTest : public BranchItemTest {
protected:
    // The pairs are parameter number and value, written over the values of a new item; an empty
    // list keeps those values. They are only stored here, so a test must call readDimensions,
    // checkDimensions or developFlatPattern before it looks at a derived field such as P or a.
    std::unique_ptr<ItemClass1335> recess(std::initializer_list<std::pair<int, double>> values = {})
    {
        auto item = makeBranchItem<ItemClass1335>(1);
        for (const auto& [n, v] : values)
            item->parameterValue(n) = v;
        return item;
    }
    // The path ends in a slash, so that file names can be appended to it directly.
    static std::string folder() { return std::string(BINARY_DIR) + "/items/branches/golden/"; }
};

// Looks at the x and y of the start and end point of every path element in every part. An item
// without parts passes too, so a test that expects no part must check the count itself.
bool AllFinite1335(Item& item)
{
    auto finite = [](const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    for (int i = 0; i < item.parts.count(); ++i) {
        const Part* part = item.parts.at(i);
        for (int k = 0; k < part->islandCount(); ++k)
            for (int j = 0; j < part->island(k)->pathCount(); ++j) {
                const IslandPath* path = part->island(k)->path(j);
                for (int n = 0; n < path->count(); ++n)
                    if (!finite(path->element(n)->startPoint()) || !finite(path->element(n)->endPoint()))
                        return false;
            }
    }
    return true;
}

TEST_F(FlatRecessTest, RecessClosedForms)
{
    // D is the diameter and H the depth. The cases include a depth of 0, where angle, chord and
    // arc are all 0, a depth equal to the radius, where the angle is 180 and the chord the full
    // diameter, and 499 in 500, past the centre.
    struct Case {
        double D, H;
    } cases[] = {{350, 75}, {350, 175}, {350, 1}, {500, 499}, {100, 0}};
    for (const Case& c : cases) {
        auto item = recess({{ItemClass1335::Diameter, c.D}, {ItemClass1335::RecessDepth, c.H}});
        item->readDimensions();
        const double R = c.D / 2;
        // The angle at the centre over the recess. For 350 and 75: R = 175, (175 - 75) / 175 =
        // 0.5714, whose arc cosine is 55.15 degrees, so a = 110.30. Past the centre R - H turns
        // negative and the arc cosine carries the angle on beyond 180, to about 349.7 for 499 in
        // 500.
        const double a = 2 * std::acos((R - c.H) / R) * 180 / Pi1335;
        EXPECT_NEAR(item->a, a, 1e-9) << c.D << " " << c.H;
        // The chord, by the product of the two parts of the diameter: 2 * sqrt(75 * 275) = 287.23
        // for the first case. It shrinks again past the centre while the arc b goes on growing, so
        // the two can't be derived from each other by a fixed ratio.
        EXPECT_NEAR(item->c, 2 * std::sqrt(c.H * (2 * R - c.H)), 1e-9) << c.D << " " << c.H;
        EXPECT_NEAR(item->b, R * a * Pi1335 / 180, 1e-9) << c.D << " " << c.H;
    }
}

TEST_F(FlatRecessTest, CentredPositionIsKeptAsTheFallback)
{
    // SpecialValueBase in the position is a marker for "centred" and not a length. readDimensions
    // puts the resolved (1000 - 350) / 2 = 325 in P, and parameterValueOrFallback must give the
    // same number.
    auto item = recess({{ItemClass1335::DuctLength, 1000}, {ItemClass1335::RecessPosition, SpecialValueBase}});
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->P, (1000 - 350) / 2.0);
    EXPECT_DOUBLE_EQ(item->parameterValueOrFallback(ItemClass1335::RecessPosition), 325);
    // A given position is used as it is.
    auto given = recess();
    given->readDimensions();
    EXPECT_DOUBLE_EQ(given->P, 250);
}

TEST_F(FlatRecessTest, SeamSteps)
{
    // The step is in whole degrees: 360 / 7 = 51.43 becomes 51, so seven pieces from 10 end at 316
    // and the last piece takes the remaining 54 degrees. Angles past 360 wrap round, as 300 + 120
    // = 420 becomes 60.
    struct Case {
        double first, pieces;
        std::vector<double> angles;
    } cases[] = {{0, 1, {0}},
                 {0, 3, {0, 120, 240}},
                 {300, 3, {300, 60, 180}},
                 {10, 7, {10, 61, 112, 163, 214, 265, 316}}};
    for (const Case& c : cases) {
        auto item = recess();
        item->optionValue(ItemClass1335::FirstSeam) = c.first;
        item->optionValue(ItemClass1335::Pieces) = c.pieces;
        const std::vector<double> got = item->seamAngles();
        ASSERT_EQ(got.size(), c.angles.size()) << c.pieces;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.angles[i], 1e-9) << c.pieces << " " << i;
    }
}

// Sizes no recess can take are refused by the dimension concerned, and develop nothing.
TEST_F(FlatRecessTest, RefusedSizesDevelopNothing)
{
    // The limits are tried from both sides. In the duct's 850, a recess of 850 from position 0
    // just fits, while 600 + 350 = 950 runs off the far end and is answered by the length. Centred
    // in a duct of 300 it would start at (300 - 350) / 2 = -25, so there the position is answered.
    // The depth must stay below the diameter of 350.
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{ItemClass1335::RecessDepth, 0}}, DimensionsValid},
        {{{ItemClass1335::RecessLength, 0}}, DimensionsValid},
        {{{ItemClass1335::RecessPosition, 0}, {ItemClass1335::RecessLength, 850}}, DimensionsValid},
        {{{ItemClass1335::RecessDepth, 349.9}}, DimensionsValid},
        {{{ItemClass1335::RecessDepth, 350}}, ItemClass1335::RecessDepth},
        {{{ItemClass1335::RecessDepth, 900}}, ItemClass1335::RecessDepth},
        {{{ItemClass1335::RecessDepth, -1}}, ItemClass1335::RecessDepth},
        {{{ItemClass1335::RecessPosition, -0.5}}, ItemClass1335::RecessPosition},
        {{{ItemClass1335::RecessPosition, 600}}, ItemClass1335::RecessLength},
        {{{ItemClass1335::RecessLength, -5}}, ItemClass1335::RecessLength},
        // Centred in a duct shorter than the recess: it starts before end 1.
        {{{ItemClass1335::RecessPosition, SpecialValueBase}, {ItemClass1335::DuctLength, 300}},
         ItemClass1335::RecessPosition},
        {{{ItemClass1335::Diameter, 0}}, ItemClass1335::Diameter},
        {{{ItemClass1335::Extension2, -1}}, ItemClass1335::Extension2},
    };
    for (const Case& c : cases) {
        auto item = recess();
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size();
        // Development is run for the refused sizes as well, because the refusal has to hold
        // without the caller checking first. The part count below is needed since AllFinite1335
        // accepts an empty list.
        item->developFlatPattern();
        EXPECT_TRUE(AllFinite1335(*item));
        if (c.answer != DimensionsValid) {
            EXPECT_EQ(item->parts.count(), 0);
        }
    }
    // A number of pieces outside 1 to 10 (a damaged record) is refused as a whole.
    auto item = recess();
    item->optionValue(ItemClass1335::Pieces) = 0;
    // The number of pieces is an option, so the answer is the general refusal and not a
    // parameter's number.
    EXPECT_EQ(item->checkDimensions(0), DimensionsRefused);
}

// The plate's outline: one path with a notch at each corner, or four paths each with the edge value and a
// mark at its end; without depth no plate at all.
TEST_F(FlatRecessTest, PlateEdges)
{
    for (int split : {0, 1}) {
        auto item = recess();
        // Both forms get the same notch size, so the split form has to leave the notches out by
        // itself.
        item->optionValue(ItemClass1335::NotchSize) = 5;
        item->optionValue(ItemClass1335::EdgeValue) = 3;
        item->optionValue(ItemClass1335::SplitEdges) = split;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 2) << split;
        // Part 0 is the duct in one piece and the plate follows it, hence index 1 and the count of
        // 2 above.
        const Part* plate = item->parts.at(1);
        ASSERT_EQ(plate->islandCount(), 1);
        const Island* outline = plate->island(0);
        ASSERT_EQ(outline->pathCount(), split ? 4 : 1);
        int notches = 0, marks = 0;
        for (int j = 0; j < outline->pathCount(); ++j) {
            const IslandPath* path = outline->path(j);
            EXPECT_DOUBLE_EQ(path->pathValue, 3) << split << " " << j;
            for (int n = 0; n < path->count(); ++n) {
                const PathElement* e = path->element(n);
                // The comparison adds 1 for a match and 0 otherwise. Elements of other types on
                // the path are passed over.
                notches += e->typeId() == NotchElement::TypeId;
                marks += e->typeId() == MarkElement::TypeId;
            }
        }
        EXPECT_EQ(notches, split ? 0 : 4);
        EXPECT_EQ(marks, split ? 4 : 0);
    }
    // With no depth the chord is 0 and so is the plate's width; only the duct is left.
    auto flat = recess({{ItemClass1335::RecessDepth, 0}});
    flat->developFlatPattern();
    EXPECT_EQ(flat->parts.count(), 1);
}

// The first stored set (no option 6, no special lists) is brought to what a new item writes, which the
// golden bytes built by hand from the current layout hold: CTest compares them with cmp.
TEST_F(FlatRecessTest, FirstSetUpgradesToTheCurrentBytes)
{
    // The result is ignored because the folder may be there from an earlier run. Only the last
    // level is created, so its parent must already exist.
    CreateDirectoryA(folder().c_str(), nullptr);
    const int32_t range = RangeOption::TypeId;
    const std::vector<int32_t> allowances = {113, 114, 115};
    // Builds the stored bytes of an item for either version from one description, so the two can
    // differ only where current is asked. Parameters and options are listed in the order of their
    // index, which must be kept.
    auto record = [&](int version) {
        const bool current = version == ItemClass1335::CurrentVersion;
        // Gives the list for the current version and an empty one for the first.
        auto special = [&](std::vector<int32_t> list) { return current ? list : std::vector<int32_t>{}; };
        std::vector<Bytes> p = {LengthParameter(76, 0, 350),
                                LengthParameter(120, 1, 850),
                                LengthParameter(119, 2, 0, special({553})),
                                LengthParameter(77, 3, 0, special({553})),
                                LengthParameter(3395, 4, 350),
                                LengthParameter(3394, 5, 75),
                                LengthParameter(1048, 6, 250, special({837}))};
        std::vector<Bytes> o = {RangeOptionBlock(range, 98, 0, 0, 0, 360, OptionKindNumber),
                                RangeOptionBlock(IntegerOption::TypeId, 1127, 1, 1, 1, 10, OptionKindInteger),
                                ChoiceOptionBlock(1506, 2, 0, allowances, OptionKindChoice),
                                RangeOptionBlock(range, 3793, 3, 0, 0, 2147483647.0, OptionKindNumber),
                                RangeOptionBlock(range, 106, 4, 20, 0, 90, OptionKindNumber),
                                RangeOptionBlock(range, 105, 5, 0, 0, 100, OptionKindNumber, UnitKindPlain,
                                                 special({1148}))};
        // The added option goes last, as index 6, so the indexes 0 to 5 mean the same in both
        // versions.
        if (current)
            o.push_back(ChoiceOptionBlock(3860, 6, 0, {66, 65}, OptionKindChoice));
        return ItemFile(ItemClass1335::TypeId, 1, version, p, o);
    };
    const std::string older = folder() + "1335-version-1.bin", golden = folder() + "1335-version-2.golden";
    archivetest::WriteFileBytes(older, record(1));
    // The golden file is written anew on every run, before any item is read, so its bytes come
    // from record() and not from the class under test.
    archivetest::WriteFileBytes(golden, record(ItemClass1335::CurrentVersion));
    std::unique_ptr<Item> item;
    {
        // The block ends the archive's life before the file is used again. readObjectAs hands over
        // a plain pointer, which item then owns.
        Archive archive(older.c_str(), ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        EXPECT_FALSE(archive.failed());
    }
    // Also stops the test when nothing was read, since the cast of a null pointer is null; the
    // lines below use item unchecked.
    ASSERT_NE(dynamic_cast<ItemClass1335*>(item.get()), nullptr);
    item->ensureCalculated();
    // Six options were stored; the seventh must come from the upgrade, with the value 0 the golden
    // record holds.
    ASSERT_EQ(item->options.count(), 7);
    EXPECT_EQ(item->optionValue(ItemClass1335::SplitEdges), 0);
    const std::string rewritten = folder() + "1335-version-2.rewritten";
    {
        Archive archive(rewritten.c_str(), ArchiveWrite);
        EXPECT_EQ(archive.writeObject(item.get()), 1);
        // Closed before the file is read back for the comparison, with the result of closing
        // checked too.
        EXPECT_EQ(archive.close(), 1);
    }
    EXPECT_EQ(archivetest::ReadFileBytes(rewritten), archivetest::ReadFileBytes(golden));
    // A new item must give the same bytes as the upgraded one. A change to a default value or to
    // the stored layout therefore has to be made in record() as well.
    ItemClass1335 fresh(1);
    fresh.ensureCalculated();
    const std::string written = folder() + "1335-new.bin";
    {
        Archive archive(written.c_str(), ArchiveWrite);
        EXPECT_EQ(archive.writeObject(&fresh), 1);
        EXPECT_EQ(archive.close(), 1);
    }
    EXPECT_EQ(archivetest::ReadFileBytes(written), archivetest::ReadFileBytes(golden));
}

} // namespace
} // namespace itemtest
